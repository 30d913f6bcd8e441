#include "app/commission/commission_window.h"

#include "app/commission/commission_file.h"
#include "app/commission/commission_mode_choice.h"
#include "app/commission/commission_plan.h"
#include "app/widgets/save_file.h"
#include "app/widgets/tool_window.h"
#include "app/widgets/window_texts.h"
#include "app/window/listed_modules.h"
#include "site/apply_file.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

QString applyFilter() {
    return WindowText::tr("Apply files (*.csv *.json *.jsonl);;All files (*)");
}

// A name with none of these gets the first; .json is one array, .jsonl lines.
const QStringList kApplyExtensions{u"csv"_s, u"json"_s, u"jsonl"_s};

} // namespace

CommissionWindow::CommissionWindow(NetServices& net, const NetSettings& settings, Engines& searched,
                                   Notices& notices, QWidget* parent)
    : QWidget(parent, Qt::Window), m_notices(notices), m_run(net, settings, searched, m_table),
      m_backup(net, settings, searched), m_ask(net, settings, searched) {
    setObjectName(u"Commission"_s);
    setWindowTitle(WindowText::tr("Commission modules"));
    build();
    connect(m_assign, &QPushButton::clicked, this, &CommissionWindow::assign);
    connect(m_load, &QPushButton::clicked, this, &CommissionWindow::load);
    connect(m_save, &QPushButton::clicked, this, &CommissionWindow::save);
    connect(m_saveSettings, &QPushButton::clicked, this, &CommissionWindow::saveSettings);
    connect(m_writeAll, &QPushButton::clicked, this, &CommissionWindow::writeAll);
    connect(m_saveReport, &QPushButton::clicked, this, &CommissionWindow::saveReport);
    connect(&m_run, &CommissionRun::counted, this, [this](int done, int total) {
        m_done->setText(WindowText::tr("%1 of %2 done").arg(done).arg(total));
        showTally();
    });
    auto* closing = new QShortcut(QKeySequence::Close, this);
    connect(closing, &QShortcut::activated, this, &QWidget::close);
    connect(&m_run, &CommissionRun::finished, this, &CommissionWindow::runFinished);
    connect(&m_run, &CommissionRun::passed, this, &CommissionWindow::passed);
    connect(&m_backup, &CommissionBackup::reading, this, [this](int number, int count) {
        m_done->setText(WindowText::tr("reading %1 of %2").arg(number).arg(count));
    });
    connect(&m_backup, &CommissionBackup::finished, this, &CommissionWindow::settingsRead);
    connect(&m_ask, &CommissionAsk::finished, this, &CommissionWindow::askedByMac);
}

void CommissionWindow::build() {
    auto* firstLabel = new QLabel(WindowText::tr("First address"));
    m_firstAddress = new QLineEdit;
    m_firstAddress->setObjectName(u"CommissionFirstAddress"_s);
    m_firstAddress->setAccessibleName(WindowText::tr("First address"));
    m_firstAddress->setToolTip(
        WindowText::tr("The new IP of the first ticked module; the next ones count up from it"));
    m_firstAddress->setPlaceholderText(u"192.168.0.20"_s);
    firstLabel->setBuddy(m_firstAddress);
    m_assign = toolButton(WindowText::tr("Assign addresses"), "CommissionAssign",
                          WindowText::tr("Fills the new IPs of the ticked modules in sequence from "
                                         "the first address, skipping every address a listed "
                                         "module has"));
    m_load = toolButton(WindowText::tr("Load file…"), "CommissionLoad",
                        WindowText::tr("Reads new values from an apply file (CSV or JSON), "
                                       "matched to the rows by MAC"));
    m_save = toolButton(WindowText::tr("Save file…"), "CommissionSave",
                        WindowText::tr("Writes the new values to an apply file: JSON when its "
                                       "name ends in .json or .jsonl, else CSV"));
    m_saveSettings =
        toolButton(WindowText::tr("Save settings of the listed modules…"), "CommissionSaveSettings",
                   WindowText::tr("Reads the settings of every listed module by its MAC and writes "
                                  "them to a file, one JSON object per line as reader-module-cli "
                                  "read --all --json prints them; \"Load file…\" and apply take "
                                  "it back"));
    m_writeAll = toolButton(WindowText::tr("Write all"), "CommissionWriteAll",
                            WindowText::tr("Shows every change first, then writes and verifies "
                                           "each ticked module"));
    m_saveReport = toolButton(WindowText::tr("Save report…"), "CommissionSaveReport",
                              WindowText::tr("Writes the results as CSV: MAC, old IP, new IP, "
                                             "result and reason"));
    m_done = new QLabel;
    m_done->setObjectName(u"CommissionDone"_s);
    m_done->setToolTip(
        WindowText::tr("How many of the modules written are done, or of those read how many "
                       "were saved"));
    m_tally = new QLabel;
    m_tally->setObjectName(u"CommissionTally"_s);
    m_tally->setToolTip(WindowText::tr("How many modules of the last \"Write all\" passed, "
                                       "failed and were not started"));
    m_view = toolTable(m_table, "CommissionTable", WindowText::tr("Modules to commission"),
                       WindowText::tr("One row per module of the device list; double-click a "
                                      "new value to change it"));
    m_view->setItemDelegateForColumn(CommissionTable::Mode, new CommissionModeChoice(m_view));

    // A whole address in the field; the file buttons go on the row below, so
    // that both rows fit a 1366-pixel screen at 200 %.
    m_firstAddress->setMinimumWidth(
        m_firstAddress->fontMetrics().horizontalAdvance(u"255.255.255.255"_s) + 16);
    auto* top = new QHBoxLayout;
    top->addWidget(firstLabel);
    top->addWidget(m_firstAddress);
    top->addWidget(m_assign);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_writeAll);
    bottom->addWidget(m_saveReport);
    bottom->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    auto* counts = new QHBoxLayout;
    counts->addWidget(m_done);
    counts->addWidget(m_tally);
    counts->addStretch();
    counts->addWidget(m_load);
    counts->addWidget(m_save);
    counts->addWidget(m_saveSettings);
    all->addLayout(counts);
    all->addWidget(m_view);
    all->addLayout(bottom);
    resize(1000, 320);
}

void CommissionWindow::showModules(const std::vector<ListedModule>& listed) {
    if (!m_run.running()) {
        std::vector<std::pair<QString, QString>> rows;
        for (const ListedModule& module : listed)
            rows.emplace_back(QString::fromStdString(module.ip),
                              QString::fromStdString(module.mac));
        m_table.showModules(rows);
        fitColumns();
    }
    if (!isVisible())
        placeOnMainWindow(*this);
    show();
    raise();
    activateWindow();
}

// Wide enough for what the columns hold and for an address being typed;
// the result column as wide as its longest reason.
void CommissionWindow::fitColumns() {
    m_view->resizeColumnsToContents();
    const int address = m_view->fontMetrics().horizontalAdvance(u"255.255.255.255"_s) + 16;
    for (int column = CommissionTable::CurrentIp; column < CommissionTable::Result; ++column)
        m_view->setColumnWidth(column,
                               std::max(m_view->columnWidth(column),
                                        column == CommissionTable::Port ? address / 2 : address));
}

void CommissionWindow::tell(const QString& text) {
    m_notices.message(text, windowTitle());
}

void CommissionWindow::assign() {
    const QString problem = assignAddresses(m_table, m_firstAddress->text());
    fitColumns();
    if (!problem.isEmpty())
        tell(problem);
}

void CommissionWindow::load() {
    const QString path = m_notices.chooseFile(WindowText::tr("Load file"), applyFilter(), false);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tell(WindowText::tr("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray text = file.read(qint64(kMostApplyFileBytes) + 1);
    const LoadOutcome outcome =
        loadApplyText(m_table, std::string_view(text.constData(), std::size_t(text.size())));
    // A module the list lacks may have missed the search: it is asked by its
    // MAC before it is told as not loaded.
    if (outcome.error.isEmpty() && !outcome.unlisted.isEmpty() &&
        m_ask.start(outcome.unlisted).isEmpty()) {
        m_loadPath = path;
        m_loadText = text.toStdString();
        setIdle(false);
        m_done->setText(WindowText::tr("asking %1 modules that are not in the list by their MAC")
                            .arg(outcome.unlisted.size()));
        return;
    }
    tellLoaded(path, outcome);
}

void CommissionWindow::askedByMac() {
    setIdle(true);
    m_done->clear();
    std::vector<std::pair<QString, QString>> rows;
    for (const CommissionRow& row : m_table.rows())
        rows.emplace_back(row.currentIp, row.mac);
    for (const FoundDevice& device : m_ask.found())
        rows.emplace_back(device.ip, device.mac);
    m_table.showModules(rows);
    tellLoaded(m_loadPath, loadApplyText(m_table, m_loadText));
}

void CommissionWindow::tellLoaded(const QString& path, const LoadOutcome& outcome) {
    if (outcome.error.isEmpty()) {
        // The results were of the values before this file.
        m_table.clearResults();
        m_done->clear();
        showTally();
    }
    fitColumns();
    QStringList lines;
    if (!outcome.error.isEmpty())
        lines << WindowText::tr("%1: %2; nothing was loaded").arg(path, outcome.error);
    if (!outcome.unlisted.isEmpty())
        lines << WindowText::tr("Not in the list, so not loaded: %1")
                     .arg(outcome.unlisted.join(u", "));
    if (!outcome.notShown.isEmpty())
        lines << WindowText::tr("Not taken (this window writes IP, mask, gateway, port and "
                                "mode only): %1")
                     .arg(outcome.notShown.join(u", "));
    if (!lines.isEmpty())
        tell(lines.join(u'\n'));
}

bool CommissionWindow::writeFile(const QString& path, const std::string& text) {
    return writeTextFile(m_notices, windowTitle(), path, text);
}

void CommissionWindow::save() {
    const QString path = chooseSaveFile(m_notices, WindowText::tr("Save file"),
                                        {applyFilter(), kApplyExtensions}, u"site"_s);
    if (!path.isEmpty())
        writeFile(path, applyText(m_table.rows(), fileFormOf(path)));
}

void CommissionWindow::saveSettings() {
    if (m_table.rows().empty())
        return tell(WindowText::tr("No module is listed."));
    // A read by MAC takes the first record that comes: with two modules on
    // the MAC, whose it would be is chance.
    const std::vector<ListedModule> listed = listedOf(m_table.rows());
    QStringList macs;
    m_notRead.clear();
    for (const CommissionRow& row : m_table.rows()) {
        if (macs.contains(row.mac, Qt::CaseInsensitive))
            continue;
        if (const QString refusal = sharedMacRefusal(listed, row.mac); !refusal.isEmpty()) {
            if (!m_notRead.contains(refusal))
                m_notRead << refusal;
            continue;
        }
        macs << row.mac;
    }
    if (macs.isEmpty())
        return tell(WindowText::tr("Nothing was read.\n%1").arg(m_notRead.join(u'\n')));
    if (const QString problem = m_backup.start(macs); !problem.isEmpty())
        return tell(WindowText::tr("Nothing was read: no reply port: %1").arg(problem));
    setIdle(false);
}

// Only a module whose record came is saved; every other is named.
void CommissionWindow::settingsRead() {
    setIdle(true);
    std::vector<ConfigBlock> records;
    QStringList unsaved;
    for (const QString& refusal : std::as_const(m_notRead))
        unsaved << WindowText::tr("%1; neither was read").arg(refusal);
    for (std::size_t i = 0; i < m_backup.outcomes().size(); ++i) {
        if (const auto& record = m_backup.outcomes()[i].record)
            records.push_back(*record);
        else
            unsaved << WindowText::tr("no record from %1; not saved")
                           .arg(m_backup.macs()[qsizetype(i)]);
    }
    const int count = int(m_backup.outcomes().size()) + int(m_notRead.size());
    const QString saved = WindowText::tr("%1 of %2 saved").arg(records.size()).arg(count);
    if (records.empty()) {
        m_done->setText(saved);
        unsaved << WindowText::tr("No module sent its settings; no file was written.");
        return tell(unsaved.join(u'\n'));
    }
    const QString path = chooseSaveFile(
        m_notices, WindowText::tr("Save settings"),
        {WindowText::tr("JSON files (*.jsonl *.json);;All files (*)"), {u"jsonl"_s, u"json"_s}},
        u"settings"_s);
    if (path.isEmpty() || !writeFile(path, settingsText(records, fileFormOf(path))))
        return m_done->setText(
            WindowText::tr("%1 of %2 read; none saved").arg(records.size()).arg(count));
    m_done->setText(saved);
    if (!unsaved.isEmpty())
        tell((unsaved
              << WindowText::tr("%1 of %2 saved to %3").arg(records.size()).arg(count).arg(path))
                 .join(u'\n'));
}

void CommissionWindow::writeAll() {
    const CommissionPlan plan = planWrite(m_table.rows(), listedOf(m_table.rows()));
    if (!plan.refusal.isEmpty())
        return tell(WindowText::tr("Nothing was written.\n%1").arg(plan.refusal));
    if (!m_notices.confirm(
            WindowText::tr("These settings go to the modules, then Save:\n\n%1\n\nWrite them?")
                .arg(plan.text),
            windowTitle()))
        return;
    m_table.clearResults();
    setIdle(false);
    m_run.start(plan.modules, plan.rows);
}

void CommissionWindow::runFinished() {
    setIdle(true);
    showTally();
}

void CommissionWindow::showTally() {
    m_tally->setText(m_table.tally());
    m_view->resizeColumnToContents(CommissionTable::Result);
}

void CommissionWindow::closeEvent(QCloseEvent* event) {
    if (m_run.running() &&
        m_notices.choose(WindowText::tr("Stop after the modules under way, or keep writing?"),
                         windowTitle(), WindowText::tr("Stop after these"),
                         WindowText::tr("Keep writing")))
        m_run.stopAfterUnderWay();
    event->accept();
}

void CommissionWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return void(close());
    QWidget::keyPressEvent(event);
}

void CommissionWindow::setIdle(bool idle) {
    for (QWidget* control :
         {static_cast<QWidget*>(m_assign), static_cast<QWidget*>(m_load),
          static_cast<QWidget*>(m_saveSettings), static_cast<QWidget*>(m_writeAll),
          static_cast<QWidget*>(m_saveReport)})
        control->setEnabled(idle);
    m_view->setEditTriggers(idle ? QAbstractItemView::DoubleClicked |
                                       QAbstractItemView::EditKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
}

void CommissionWindow::saveReport() {
    const QString path =
        chooseSaveFile(m_notices, WindowText::tr("Save report"),
                       {WindowText::tr("CSV files (*.csv)"), {u"csv"_s}}, u"report"_s);
    if (!path.isEmpty())
        writeFile(path, reportText(m_table.rows()));
}

} // namespace rmt
