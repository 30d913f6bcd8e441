#include "app/logs/log_window.h"

#include "app/widgets/window_texts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace rmt {

LogWindow::LogWindow(QWidget* parent, const QString& objectName, const QString& title, QSize size)
    : QWidget(parent, Qt::Window), m_table(new QTableView(this)),
      m_sorted(new QSortFilterProxyModel(this)), m_timer(new QTimer(this)) {
    setObjectName(objectName);
    setWindowTitle(title);
    setAccessibleName(title);
    resize(size);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!held())
            refresh();
    });
}

void LogWindow::showTable(QAbstractItemModel& model, const QString& objectName,
                          const QString& accessibleName, std::span<const int> widths) {
    m_table->setObjectName(objectName);
    m_table->setAccessibleName(accessibleName);
    // A click on a title sorts by that column; a third click gives the log's
    // own order back.
    m_sorted->setSourceModel(&model);
    m_table->setModel(m_sorted);
    m_table->horizontalHeader()->setSortIndicatorClearable(true);
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    // One line of text a row, as high as the text with the cell's margins.
    m_table->verticalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t c = 0; c < widths.size(); ++c)
        m_table->setColumnWidth(int(c), widths[c]);
}

// A column narrower than its title or the rows in view grows to them, up to
// kWidestColumn: an address is not cut, a long run of bytes still is. One the
// user made wider stays so.
void LogWindow::widenColumns() {
    constexpr int kWidestColumn = 320;
    const int count = m_table->model()->columnCount();
    const QAbstractItemView& view = *m_table; // where the column's size hint is public
    for (int c = 0; c + 1 < count; ++c) {
        const int fits = std::max(view.sizeHintForColumn(c),
                                  m_table->horizontalHeader()->sectionSizeHint(c));
        if (fits > m_table->columnWidth(c))
            m_table->setColumnWidth(
                c, std::min(fits, std::max(kWidestColumn, m_table->columnWidth(c))));
    }
}

QString LogWindow::titleLine() const {
    QStringList titles;
    const QAbstractItemModel& model = *m_table->model();
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    return titles.join(u'\t');
}

void LogWindow::layOut(std::initializer_list<QWidget*> tools) {
    auto* row = new QHBoxLayout;
    for (QWidget* tool : tools)
        row->addWidget(tool, tool == *std::prev(tools.end()) ? 1 : 0);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(m_table);
}

QPushButton* LogWindow::makeButton(const QString& caption, const QString& objectName,
                                   const char* tip) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setAccessibleName(QString(caption).remove(u'…'));
    button->setToolTip(shown(tip));
    return button;
}

QList<int> LogWindow::rowsToCopy() const {
    QList<int> shown;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        shown << index.row();
    if (shown.isEmpty())
        for (int row = 0; row < m_sorted->rowCount(); ++row)
            shown << row;
    std::sort(shown.begin(), shown.end());
    // In the order shown, as rows of the model the window gave the table.
    QList<int> rows;
    for (int row : shown)
        rows << m_sorted->mapToSource(m_sorted->index(row, 0)).row();
    return rows;
}

void LogWindow::refresh() {
    QScrollBar* bar = m_table->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    const int before = m_sorted->rowCount();
    refreshModel();
    if (m_sorted->rowCount() != before)
        widenColumns();
    if (atEnd)
        m_table->scrollToBottom();
    showStatus();
}

void LogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    widenColumns();
    m_timer->start(kRefreshMs);
}

void LogWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer->stop();
}

void LogWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

} // namespace rmt
