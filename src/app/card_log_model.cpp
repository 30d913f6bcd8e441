/*
 * Presents the card log as table rows that change only in refresh, which compares the log's size
 * and running total with those last shown. Cell texts are read from the log when the view asks for
 * them.
 */
#include "app/card_log_model.h"

#include <QBrush>
#include <QColor>

namespace rmt {

CardLogModel::CardLogModel(const CardLog& log, QObject* parent)
    : BatchTableModel(parent), m_log(log) {
    // data checks rows against the count shown, so that count has to fall as soon as the log is
    // emptied.
    connect(&log, &CardLog::cleared, this, &CardLogModel::refresh);
}

void CardLogModel::refresh() {
    const auto size = static_cast<int>(m_log.size());
    if (m_log.total() == m_total && size == shownRows())
        return;
    // From 100 rows and total 100 to 105 and 105, both grow by 5 and rows are appended. At size
    // 100 and total 105, old rows have gone and the table is reset.
    showRows(size, m_log.total() >= m_total &&
                       m_log.total() - m_total == static_cast<quint64>(size - shownRows()));
    m_total = m_log.total();
}

int CardLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(CardColumn::Count);
}

QVariant CardLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shownRows())
        return {};
    const CardRead& read = m_log.at(index.row());
    if (role == Qt::DisplayRole)
        return cardCell(read, static_cast<CardColumn>(index.column()));
    if (role == Qt::ForegroundRole && read.repeat)
        return QBrush(QColor(0xA0, 0x60, 0x00));
    return {};
}

QVariant CardLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return cardColumnTitle(static_cast<CardColumn>(section));
}

} // namespace rmt
