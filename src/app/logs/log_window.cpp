#include "app/logs/log_window.h"

#include "app/widgets/window_texts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace rmt {

LogWindow::LogWindow(QWidget* parent, const QString& objectName, const QString& title, QSize size)
    : QWidget(parent, Qt::Window), m_table(new QTableView(this)), m_timer(new QTimer(this)) {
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
    m_table->setModel(&model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t c = 0; c < widths.size(); ++c)
        m_table->setColumnWidth(int(c), widths[c]);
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
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty())
        for (int row = 0; row < m_table->model()->rowCount(); ++row)
            rows << row;
    std::sort(rows.begin(), rows.end());
    return rows;
}

void LogWindow::refresh() {
    QScrollBar* bar = m_table->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    refreshModel();
    if (atEnd)
        m_table->scrollToBottom();
    showStatus();
}

void LogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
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
