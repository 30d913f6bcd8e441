// The main window: it owns the state, the controls, the two sockets, the four
// timers, the notice windows and the handler of every event.
#pragma once

#include "app/controls.h"
#include "app/form_context.h"
#include "app/main_state.h"
#include "app/notices.h"
#include "app/window_rules.h"
#include "config/config_reader.h"
#include "config/config_writer.h"
#include "discovery/address_sweep.h"
#include "discovery/udp_discovery.h"
#include "net/net_services.h"
#include "net/settings.h"
#include "reader/reader_link.h"
#include "relay/relay_panel.h"

#include <QDialog>
#include <QMainWindow>
#include <memory>

namespace rmt {

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    Form1(NetServices& net, Notices& notices, NetSettings settings, QWidget* parent = nullptr);
    ~Form1() override;

    FormContext& context() { return *m_context; }
    MainState& state() { return m_state; }
    Controls& controls() { return *m_controls; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void wireEvents();

    NetSettings m_settings;
    MainState m_state;
    QWidget* m_client = nullptr;
    std::unique_ptr<Controls> m_controls;
    std::unique_ptr<UdpPort> m_winsockudp;
    std::unique_ptr<TcpLink> m_winsock1;
    std::unique_ptr<IntervalTimer> m_timerUDP, m_timerout, m_timerIP, m_timerAB;
    std::unique_ptr<QWidget> m_scanstatus, m_mainNotice;
    std::unique_ptr<QDialog> m_readerHelp;
    std::unique_ptr<FormContext> m_context;

    std::unique_ptr<WindowRules> m_rules;
    std::unique_ptr<AddressSweep> m_sweep;
    std::unique_ptr<UdpDiscovery> m_discovery;
    std::unique_ptr<RelayPanel> m_relays;
    std::unique_ptr<ReaderLink> m_reader;
    std::unique_ptr<ConfigWriter> m_configWriter;
    std::unique_ptr<ConfigReader> m_configReader;
    bool m_closed = false;
};

} // namespace rmt
