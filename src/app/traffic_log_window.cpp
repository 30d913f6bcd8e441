/*
 * Shows the traffic ring in a table by polling: while the window is visible a timer refreshes the
 * model, unless Pause is checked. The table looks at the model through an address filter, so its
 * row numbers are the filter's and must be mapped before an entry is fetched. Saving goes past
 * both and reads the ring itself with the filter's text.
 */
#include "app/traffic_log_window.h"
#include "app/window_texts.h"

#include "log/pcapng_file.h"
#include "log/traffic_text.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// Keeps the rows whose local or remote end matches the address filter.
class AddressFilter : public QSortFilterProxyModel {
public:
    AddressFilter(TrafficLogModel& source, QObject* parent)
        : QSortFilterProxyModel(parent), m_source(source) {
        setSourceModel(&source);
    }
    void setAddress(const QString& text) {
        m_address = text.trimmed();
        // Has the rows tested again; without it the table would keep the choice made for the old
        // address.
        invalidateFilter();
    }
    QString address() const { return m_address; }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        return matchesAddress(m_source.entry(row), m_address);
    }

private:
    TrafficLogModel& m_source;
    QString m_address;
};

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Works on a copy, as remove changes the string in place. The caption keeps its "…", while a
    // screen reader gets the name without it.
    b->setAccessibleName(QString(caption).remove(u'…'));
    return b;
}

} // namespace

// The filter is built on m_model, so m_model must stay declared before m_shown in the class.
TrafficLogWindow::TrafficLogWindow(TrafficRing& ring, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ring(ring), m_model(ring, this),
      m_shown(new AddressFilter(m_model, this)), m_table(new QTableView(this)),
      m_pause(button(WindowText::tr("Pause"), u"TrafficPause"_s, this)),
      m_filter(new QLineEdit(this)), m_counts(new QLabel(this)), m_timer(new QTimer(this)) {
    setObjectName(u"TrafficLog"_s);
    setWindowTitle(WindowText::tr("Traffic log"));
    setAccessibleName(WindowText::tr("Traffic log"));
    resize(980, 420);

    m_pause->setCheckable(true);
    QPushButton* clear = button(WindowText::tr("Clear"), u"TrafficClear"_s, this);
    QPushButton* copy = button(WindowText::tr("Copy"), u"TrafficCopy"_s, this);
    QPushButton* saveText = button(WindowText::tr("Save as text…"), u"TrafficSaveText"_s, this);
    QPushButton* saveCapture =
        button(WindowText::tr("Save as pcapng…"), u"TrafficSavePcapng"_s, this);
    m_filter->setObjectName(u"TrafficFilter"_s);
    m_filter->setPlaceholderText(WindowText::tr("Filter by address"));
    m_filter->setAccessibleName(WindowText::tr("Filter by address"));
    m_filter->setClearButtonEnabled(true);
    m_counts->setObjectName(u"TrafficCounts"_s);
    // Heard as it reads: its text is its name.
    m_counts->setAccessibleDescription(WindowText::tr("Frame counts"));

    m_table->setObjectName(u"TrafficTable"_s);
    m_table->setAccessibleName(WindowText::tr("Frames"));
    m_table->setModel(m_shown);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // One width per column from the left; the loop's bound must match the array's length.
    const int widths[] = {170, 70, 60, 150, 150, 55, 260};
    for (int c = 0; c < 7; ++c)
        m_table->setColumnWidth(c, widths[c]);

    auto* tools = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pause, clear, m_filter, copy, saveText, saveCapture})
        tools->addWidget(w);
    tools->addWidget(m_counts, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(tools);
    column->addWidget(m_table);

    // The timer runs on while paused and merely skips its refresh. Resuming refreshes at once
    // instead of waiting for the next tick, and the accessible name has to follow the new caption.
    connect(m_pause, &QPushButton::toggled, this, [this](bool paused) {
        m_pause->setText(paused ? WindowText::tr("Resume") : WindowText::tr("Pause"));
        m_pause->setAccessibleName(m_pause->text());
        if (!paused)
            refresh();
    });
    // The model follows the ring's cleared signal by itself, but the counts do not: while paused
    // they would keep the old numbers until Resume.
    connect(clear, &QPushButton::clicked, this, [this] {
        m_ring.clear();
        showCounts();
    });
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The cast holds because the constructor, the only place that sets m_shown, makes it an
        // AddressFilter; the header knows only the base type.
        static_cast<AddressFilter*>(m_shown)->setAddress(text);
    });
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(copyText()); });
    connect(saveText, &QPushButton::clicked, this, [this] { save(false); });
    connect(saveCapture, &QPushButton::clicked, this, [this] { save(true); });
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!m_pause->isChecked())
            refresh();
    });
    showCounts();
}

void TrafficLogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Before the timer starts, so the window does not open on rows that are one interval old.
    refresh();
    m_timer->start(kRefreshMs);
}

void TrafficLogWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden window does no refreshing; showEvent catches up later.
    m_timer->stop();
}

void TrafficLogWindow::refresh() {
    QScrollBar* bar = m_table->verticalScrollBar();
    // Must be read before the model grows. At 80 of 80, five more rows could make the maximum 85,
    // and the view would no longer seem to be at its end. A table too short to scroll has 0 of 0
    // and so follows new frames, while a user who has scrolled up is left in place.
    const bool atEnd = bar->value() == bar->maximum();
    m_model.refresh();
    if (atEnd)
        m_table->scrollToBottom();
    showCounts();
}

void TrafficLogWindow::showCounts() {
    // Counts the whole ring, not just the rows that pass the filter.
    m_counts->setText(
        WindowText::tr("%1 frames, %2 dropped").arg(m_ring.size()).arg(m_ring.dropped()));
}

QString TrafficLogWindow::copyText() const {
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    // Only rows that pass the filter are taken here, as the count comes from m_shown.
    if (rows.isEmpty())
        for (int row = 0; row < m_shown->rowCount(); ++row)
            rows << row;
    // The selection need not come in table order, so the lines are put back into it.
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    // With the first four frames filtered out, shown row 0 maps to row 4 of the model, whose entry
    // is the one copied.
    for (int row : rows)
        lines << trafficLine(m_model.entry(m_shown->mapToSource(m_shown->index(row, 0)).row()));
    return lines.join(u'\n');
}

// Reads the ring and not the view, so while paused the file can hold frames the table does not
// show yet. The text is trimmed as in setAddress, so both filter by the same address.
bool TrafficLogWindow::saveText(const QString& path, QString* error) const {
    return saveTrafficText(m_ring, m_filter->text().trimmed(), path, error);
}

bool TrafficLogWindow::savePcapng(const QString& path, QString* error) const {
    return saveTrafficPcapng(m_ring, m_filter->text().trimmed(), path, error);
}

void TrafficLogWindow::save(bool capture) {
    const QString path = QFileDialog::getSaveFileName(
        this, capture ? WindowText::tr("Save as pcapng") : WindowText::tr("Save as text"),
        capture ? u"traffic.pcapng"_s : u"traffic.txt"_s,
        capture ? WindowText::tr("pcapng capture (*.pcapng)") : WindowText::tr("Text (*.txt)"));
    // An empty path means the dialog was cancelled, which is no error.
    if (path.isEmpty())
        return;
    QString error;
    // Path and error go in with one arg call, so a "%2" within the path stays as it is.
    if (!(capture ? savePcapng(path, &error) : saveText(path, &error)))
        QMessageBox::warning(this, WindowText::tr("Traffic log"),
                             WindowText::tr("Could not save %1: %2").arg(path, error));
}

void TrafficLogWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Sent from within the close event, before Qt hides the window.
    emit closed();
}

} // namespace rmt
