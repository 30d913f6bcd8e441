// "Site test": the readers of the main window's device list linked at once,
// each on a link of its own apart from the main window's, a card and the
// relays checked at each, and the report saved as CSV or an HTML page.
#pragma once

#include "app/sitetest/site_test_table.h"
#include "app/widgets/notices.h"
#include "engines/site_test.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace rmt {

class NetServices;

class SiteTestWindow : public QWidget {
    Q_OBJECT
public:
    SiteTestWindow(NetServices& net, const NetSettings& settings, Notices& notices,
                   QWidget* parent);

    // Lists these modules (the device list's rows) and shows the window.
    void showModules(const std::vector<ListedModule>& listed);

    // The controls and the test, for the window's own handlers and for tests.
    QPushButton& connectAllButton() { return *m_connectAll; }
    QPushButton& testRelaysButton() { return *m_testRelays; }
    QPushButton& stopButton() { return *m_stop; }
    QPushButton& saveReportButton() { return *m_saveReport; }
    QLabel& summaryLabel() { return *m_summary; }
    QTableView& tableView() { return *m_view; }
    SiteTestTable& table() { return m_table; }
    const SiteTest& test() const { return m_test; }

protected:
    // Closing the window ends every link.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void connectAll();
    void testRelays();
    void stop();
    void saveReport();
    // Reader `reader` has something new to show in `column` (and its result).
    void readerChanged(std::size_t reader, SiteTestTable::Column column);
    void showSummary();
    void enableButtons();

    Notices& m_notices;
    SiteTest m_test;
    SiteTestTable m_table{m_test};
    bool m_linked = false; // "Connect all" opened links that "Stop" has not closed
    QString m_testedAt;    // when the last "Connect all" began, for the report
    QPushButton *m_connectAll = nullptr, *m_testRelays = nullptr, *m_stop = nullptr,
                *m_saveReport = nullptr;
    QLabel* m_summary = nullptr;
    QTableView* m_view = nullptr;
};

} // namespace rmt
