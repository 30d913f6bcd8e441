/*
 * Runs a test of many readers from one window: the ticked table rows are handed to the test as its
 * readers, and the test's signals come back by reader number to refresh a row, its column width
 * and the summary. m_linked ties the handlers together: connectAll sets it, stop clears it, and it
 * decides which buttons work and whether the rows may be replaced. Closing the window, by whatever
 * key or button, passes through stop.
 */
#include "app/sitetest/site_test_window.h"

#include "app/sitetest/site_test_words.h"
#include "app/widgets/save_file.h"
#include "app/widgets/tool_window.h"
#include "app/widgets/window_texts.h"
#include "engines/engine_host.h"
#include "site/site_report.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace rmt {

using namespace Qt::StringLiterals;

// The factory copies the settings, so later changes to the caller's do not reach the test, but it
// keeps net by reference: net must outlive this window.
SiteTestWindow::SiteTestWindow(NetServices& net, const NetSettings& settings, Notices& notices,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_notices(notices),
      // Each reader on engines of its own on the window's net services,
      // apart from the main window's reader link.
      m_test([&net, settings] { return std::make_unique<EngineHost>(net, settings); }) {
    setObjectName(u"SiteTest"_s);
    setWindowTitle(WindowText::tr("Site test"));
    // Must come before the connects and enableButtons, which use the button pointers; they are
    // null until build has run.
    build();
    connect(m_connectAll, &QPushButton::clicked, this, &SiteTestWindow::connectAll);
    connect(m_testRelays, &QPushButton::clicked, this, &SiteTestWindow::testRelays);
    connect(m_stop, &QPushButton::clicked, this, &SiteTestWindow::stop);
    connect(m_saveReport, &QPushButton::clicked, this, &SiteTestWindow::saveReport);
    // Each signal is tied to the one column whose text it changes, so readerChanged has a single
    // cell to measure.
    connect(&m_test, &SiteTest::linkChanged, this,
            [this](std::size_t reader) { readerChanged(reader, SiteTestTable::Link); });
    connect(&m_test, &SiteTest::deviceIdRead, this,
            [this](std::size_t reader) { readerChanged(reader, SiteTestTable::DeviceId); });
    connect(&m_test, &SiteTest::cardRead, this,
            [this](std::size_t reader) { readerChanged(reader, SiteTestTable::Cards); });
    connect(&m_test, &SiteTest::relayAnswered, this,
            [this](std::size_t reader) { readerChanged(reader, SiteTestTable::Relays); });
    // "Test relays" went grey when the relay test began; its state is worked out again here.
    connect(&m_test, &SiteTest::relayTestDone, this, &SiteTestWindow::enableButtons);
    auto* closing = new QShortcut(QKeySequence::Close, this);
    connect(closing, &QShortcut::activated, this, &QWidget::close);
    enableButtons();
}

void SiteTestWindow::build() {
    m_connectAll = toolButton(WindowText::tr("Connect all"), "SiteConnectAll",
                              WindowText::tr("Links every ticked reader at once, each on a link "
                                             "of its own; the main window's link stays as it is"));
    m_testRelays = toolButton(WindowText::tr("Test relays"), "SiteTestRelays",
                              WindowText::tr("Opens and closes relays 1 to 8 of every linked "
                                             "reader, one after another, and checks each answer"));
    m_stop = toolButton(WindowText::tr("Stop"), "SiteStop",
                        WindowText::tr("Closes every link of the site test; the rows keep what "
                                       "they show"));
    m_saveReport = toolButton(WindowText::tr("Save report…"), "SiteSaveReport",
                              WindowText::tr("Writes the readers' rows as an HTML page to print, "
                                             "or as CSV when the name ends in .csv"));
    m_summary = new QLabel;
    m_summary->setObjectName(u"SiteSummary"_s);
    m_summary->setToolTip(WindowText::tr("How many readers of the last \"Connect all\" passed"));
    m_view = toolTable(m_table, "SiteTable", WindowText::tr("Readers to test"),
                       WindowText::tr("One row per module of the device list; a reader passes "
                                      "with its device ID, a card and, once tested, its relays"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_connectAll, m_testRelays, m_stop})
        buttons->addWidget(b);
    // The stretch sets the report button apart at the far end of the row.
    buttons->addStretch();
    buttons->addWidget(m_saveReport);
    auto* all = new QVBoxLayout(this);
    all->addLayout(buttons);
    all->addWidget(m_summary);
    all->addWidget(m_view);
    resize(1100, 360);
}

void SiteTestWindow::showModules(const std::vector<ListedModule>& listed) {
    // While links stand the rows stay those being tested.
    if (!m_linked) {
        m_table.showModules(listed);
        m_view->resizeColumnsToContents();
    }
    // Placed only when hidden, so a window the user has moved stays where it is when the modules
    // are listed again.
    if (!isVisible())
        placeOnMainWindow(*this);
    show();
    raise();
    activateWindow();
}

void SiteTestWindow::connectAll() {
    // An empty table ends here too, since none_of holds for an empty range.
    if (std::none_of(m_table.rows().begin(), m_table.rows().end(),
                     [](const SiteTableRow& row) { return row.ticked; }))
        return m_notices.message(WindowText::tr("No reader is ticked."), windowTitle());
    // Kept from the start of the test, so a report saved much later still carries the time the
    // test began.
    m_testedAt = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss");
    m_linked = true;
    m_test.start(m_table.startTest());
    // After start, because the report button depends on the number of readers the test now has.
    enableButtons();
    showSummary();
}

void SiteTestWindow::testRelays() {
    m_test.testRelays();
    enableButtons();
}

// Does nothing without links, so closeEvent can call it each time.
void SiteTestWindow::stop() {
    if (!m_linked)
        return;
    m_test.stop();
    m_linked = false;
    enableButtons();
}

// Reader numbers count only the ticked rows: with rows 0 and 2 ticked, reader 1 is row 2. The
// table therefore has to translate the number before a cell can be measured.
void SiteTestWindow::readerChanged(std::size_t reader, SiteTestTable::Column column) {
    const int row = m_table.readerChanged(reader);
    // Before the row check, because a reader counts in the summary even when no row shows it.
    showSummary();
    if (row < 0)
        return;
    // Wide enough for what each column holds; the result takes the rest. The
    // column grows to the one cell that changed, measured alone: measuring
    // every row's cells at each card blocked the window for seconds with
    // 250 readers.
    const int grid = m_view->showGrid() ? 1 : 0;
    // The hint covers the cell's content, and the grid line takes one pixel more. A hint of 120
    // with the grid on wants 121: a column of 110 grows to 121, one of 130 stays, so columns do
    // not shrink while readers report.
    const int wanted = m_view->sizeHintForIndex(m_table.index(row, column)).width() + grid;
    if (wanted > m_view->columnWidth(column))
        m_view->setColumnWidth(column, wanted);
}

void SiteTestWindow::showSummary() {
    m_summary->setText(summaryWords(m_test.passedCount(), m_test.size()));
}

// Works the buttons out from the current state alone, so it has to run after each change to
// m_linked or to the relay test. Saving asks only whether the test has readers, not whether links
// stand.
void SiteTestWindow::enableButtons() {
    m_connectAll->setEnabled(!m_linked);
    m_testRelays->setEnabled(m_linked && !m_test.relayTestBusy());
    m_stop->setEnabled(m_linked);
    m_saveReport->setEnabled(m_test.size() > 0);
}

void SiteTestWindow::saveReport() {
    const QString path = chooseSaveFile(
        m_notices, WindowText::tr("Save report"),
        {WindowText::tr("HTML pages (*.html);;CSV files (*.csv)"), {u"html"_s, u"csv"_s}},
        u"site-test"_s);
    if (path.isEmpty())
        return;
    const SiteReport report{m_testedAt.toStdString(), m_test.rows()};
    // The name's ending decides, not the filter picked in the dialog: "site.2.CSV" has the suffix
    // "CSV" and is written as CSV, any other ending as HTML.
    const bool csv = QFileInfo(path).suffix().compare(u"csv"_s, Qt::CaseInsensitive) == 0;
    writeTextFile(m_notices, windowTitle(), path,
                  csv ? siteReportCsv(report) : siteReportHtml(report));
}

void SiteTestWindow::closeEvent(QCloseEvent* event) {
    stop();
    event->accept();
}

void SiteTestWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes, and through close(), so that closeEvent still ends the links.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return void(close());
    QWidget::keyPressEvent(event);
}

} // namespace rmt
