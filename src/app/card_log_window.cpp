/*
 * Shows the card log in a table that a timer refreshes while the window is visible, rather than on
 * each read. Showing the window, the timer and the Clear button all lead to refresh, which updates
 * the model, keeps the view at the end if it was there and renews the count line. Copy and export
 * bypass the model's cells and take their text from the log itself.
 */
#include "app/card_log_window.h"
#include "app/window_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rmt {

using namespace Qt::StringLiterals;

// The window and its model keep references to the log, so it has to outlive them.
CardLogWindow::CardLogWindow(CardLog& log, QWidget* parent)
    : QWidget(parent, Qt::Window), m_log(log), m_model(log, this), m_table(new QTableView(this)),
      m_recent(new QLabel(this)), m_timer(new QTimer(this)) {
    setObjectName(u"CardLog"_s);
    setWindowTitle(WindowText::tr("Card log"));
    setAccessibleName(WindowText::tr("Card log"));
    resize(900, 360);

    auto* copy = new QPushButton(WindowText::tr("Copy"), this);
    copy->setObjectName(u"CardCopy"_s);
    copy->setAccessibleName(WindowText::tr("Copy"));
    auto* csv = new QPushButton(WindowText::tr("Export CSV…"), this);
    csv->setObjectName(u"CardExportCsv"_s);
    csv->setAccessibleName(WindowText::tr("Export CSV"));
    auto* clear = new QPushButton(WindowText::tr("Clear"), this);
    clear->setObjectName(u"CardClear"_s);
    clear->setAccessibleName(WindowText::tr("Clear"));
    m_recent->setObjectName(u"CardRecent"_s);
    m_recent->setAccessibleName(WindowText::tr("Cards in the last minute"));

    m_table->setObjectName(u"CardTable"_s);
    m_table->setAccessibleName(WindowText::tr("Cards"));
    m_table->setModel(&m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {170, 110, 120, 110, 80, 170, 170};
    // The 7 has to match the array, which follows the column order. The last column stretches, so
    // its width gives way to the room left.
    for (int c = 0; c < 7; ++c)
        m_table->setColumnWidth(c, widths[c]);

    auto* tools = new QHBoxLayout;
    tools->addWidget(copy);
    tools->addWidget(csv);
    tools->addWidget(clear);
    tools->addWidget(m_recent, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(tools);
    column->addWidget(m_table);

    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(copyText()); });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_log.clear();
        // The model listens for cleared by itself; this call also renews the count line without
        // waiting for the next tick.
        refresh();
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, WindowText::tr("Export CSV"), u"cards.csv"_s, WindowText::tr("CSV (*.csv)"));
        QString error;
        // A cancelled dialog gives an empty path, which is no error and shows no message.
        if (!path.isEmpty() && !exportCsv(path, &error))
            QMessageBox::warning(this, WindowText::tr("Card log"),
                                 WindowText::tr("Could not save %1: %2").arg(path, error));
    });
    connect(m_timer, &QTimer::timeout, this, &CardLogWindow::refresh);
    refresh();
}

QString CardLogWindow::recentText() const {
    const QString recent = WindowText::tr("Cards in the last minute: %1 (%2 in all)")
                               .arg(m_log.readsInLastMinute(QDateTime::currentMSecsSinceEpoch()))
                               .arg(m_log.total());
    // The losses are mentioned only once there are some: either count above 0 brings in both.
    if (m_log.dropped() == 0 && m_log.cardsForgotten() == 0)
        return recent;
    return WindowText::tr("%1; dropped: %2 oldest reads, %3 oldest cards")
        .arg(recent)
        .arg(m_log.dropped())
        .arg(m_log.cardsForgotten());
}

void CardLogWindow::refresh() {
    QScrollBar* bar = m_table->verticalScrollBar();
    // Taken before the model grows: at 40 of 40, new rows may raise the maximum to 50, and the
    // view would then seem scrolled up. A table too short to scroll has 0 of 0 and counts as at
    // the end, while a user reading older rows is left in place.
    const bool atEnd = bar->value() == bar->maximum();
    m_model.refresh();
    if (atEnd)
        m_table->scrollToBottom();
    m_recent->setText(recentText());
}

QString CardLogWindow::copyText() const {
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    // With nothing selected, all the rows shown are copied.
    if (rows.isEmpty())
        for (int row = 0; row < m_model.rowCount(); ++row)
            rows << row;
    // The selection need not come in row order; sorting puts the lines in the order of the log.
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    for (int row : rows)
        lines << CardLog::line(m_log.at(row));
    return lines.join(u'\n');
}

bool CardLogWindow::exportCsv(const QString& path, QString* error) const {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed export
    // leaves an existing file as it was. The steps stop at the first failure, whose reason
    // errorString then gives.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_log.toCsv().toUtf8()) < 0 ||
        !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void CardLogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Brings in what was logged while the window was hidden, instead of showing old rows until the
    // first tick.
    refresh();
    m_timer->start(kRefreshMs);
}

void CardLogWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden window does no refreshing; showEvent starts the timer again.
    m_timer->stop();
}

void CardLogWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

} // namespace rmt
