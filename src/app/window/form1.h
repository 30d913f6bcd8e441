// The main window: it owns its controls, the engines it drives, the views
// that turn the engines' reports into captions, lamps, rows and boxes, and
// the notice windows.
#pragma once

#include "app/commission/commission_window.h"
#include "app/sitetest/site_test_window.h"
#include "app/window/config_view.h"
#include "app/window/discovery_view.h"
#include "app/widgets/form1_controls.h"
#include "app/window/form_context.h"
#include "app/logs/log_windows.h"
#include "app/window/main_state.h"
#include "app/widgets/notices.h"
#include "app/window/reader_view.h"
#include "app/window/relay_view.h"
#include "app/window/sweep_view.h"
#include "app/window/window_rules.h"
#include "engines/engines.h"
#include "net/settings.h"

#include <QDialog>
#include <QMainWindow>
#include <memory>

namespace rmt {

class NetServices;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    Form1(NetServices& net, Notices& notices, NetSettings settings, QWidget* parent = nullptr);
    ~Form1() override;

    FormContext& context() { return *m_context; }
    MainState& state() { return m_state; }
    Form1Controls& controls() { return m_controls; }
    Form1Menu& menu() { return m_menu; }
    Engines& engines() { return *m_engines; }
    LogWindows& logs() { return *m_logs; }
    CommissionWindow& commission() { return *m_commission; }
    SiteTestWindow& siteTest() { return *m_siteTest; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void wireEvents();

    NetSettings m_settings;
    MainState m_state;
    QWidget* m_client = nullptr;
    Form1Controls m_controls;
    Form1Menu m_menu;
    std::unique_ptr<Engines> m_engines;
    std::unique_ptr<QWidget> m_scanstatus, m_mainNotice;
    std::unique_ptr<QDialog> m_readerHelp;
    std::unique_ptr<FormContext> m_context;

    std::unique_ptr<WindowRules> m_rules;
    std::unique_ptr<SweepView> m_sweep;
    std::unique_ptr<DiscoveryView> m_discovery;
    std::unique_ptr<ConfigView> m_config;
    std::unique_ptr<ReaderView> m_reader;
    std::unique_ptr<RelayView> m_relays;
    std::unique_ptr<LogWindows> m_logs;
    std::unique_ptr<CommissionWindow> m_commission;
    std::unique_ptr<SiteTestWindow> m_siteTest;
    bool m_closed = false;
};

} // namespace rmt
