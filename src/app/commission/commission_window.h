// "Commission modules": the modules of the main window's device list in one
// table, their new addresses assigned in sequence or read from an apply file,
// "Write all" writing and verifying every ticked one, and the settings of
// every listed module saved to a file that apply takes back.
#pragma once

#include "app/commission/commission_ask.h"
#include "app/commission/commission_backup.h"
#include "app/commission/commission_run.h"
#include "app/commission/commission_table.h"
#include "app/widgets/notices.h"
#include "site/address_conflicts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace rmt {

struct LoadOutcome;

class CommissionWindow : public QWidget {
    Q_OBJECT
public:
    // `searched`: the main window's engines, whose search listed the modules.
    CommissionWindow(NetServices& net, const NetSettings& settings, Engines& searched,
                     Notices& notices, QWidget* parent);

    // Lists these modules (the device list's rows) and shows the window.
    void showModules(const std::vector<ListedModule>& listed);

    // The controls, for the window's own handlers and for tests.
    QLineEdit& firstAddress() { return *m_firstAddress; }
    QPushButton& assignButton() { return *m_assign; }
    QPushButton& loadButton() { return *m_load; }
    QPushButton& saveButton() { return *m_save; }
    QPushButton& saveSettingsButton() { return *m_saveSettings; }
    QPushButton& writeAllButton() { return *m_writeAll; }
    QPushButton& saveReportButton() { return *m_saveReport; }
    QLabel& doneLabel() { return *m_done; }
    QLabel& tallyLabel() { return *m_tally; }
    QTableView& tableView() { return *m_view; }
    CommissionTable& table() { return m_table; }

signals:
    // A module's write passed: the read-back shows what it holds now.
    void passed(const QString& mac, const rmt::ConfigBlock& readBack);

protected:
    // While a write runs: stop after the modules under way, or keep writing.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void fitColumns();
    void assign();
    void load();
    // The modules of the file the list lacked have been asked by MAC.
    void askedByMac();
    // Tells what the file filled in and what it could not.
    void tellLoaded(const QString& path, const LoadOutcome& outcome);
    void save();
    void saveSettings();
    void settingsRead();
    void writeAll();
    void saveReport();
    void runFinished();
    void showTally();
    // Writes the text to the file; false, after telling why, when it cannot.
    bool writeFile(const QString& path, const std::string& text);
    void tell(const QString& text);
    void setIdle(bool idle);

    Notices& m_notices;
    CommissionTable m_table;
    CommissionRun m_run;
    CommissionBackup m_backup;
    QStringList m_notRead; // why each module "Save settings" left out was not read
    CommissionAsk m_ask;
    QString m_loadPath; // the file loaded while its unlisted modules are asked
    std::string m_loadText;
    QLineEdit* m_firstAddress = nullptr;
    QPushButton *m_assign = nullptr, *m_load = nullptr, *m_save = nullptr,
                *m_saveSettings = nullptr;
    QPushButton *m_writeAll = nullptr, *m_saveReport = nullptr;
    QLabel *m_done = nullptr, *m_tally = nullptr;
    QTableView* m_view = nullptr;
};

} // namespace rmt
