#include "app/logs/card_log_model.h"

#include <QBrush>
#include <QColor>

namespace rmt {

CardLogModel::CardLogModel(const CardLog& log, QObject* parent)
    : BatchTableModel(&cardColumnTitle, parent), m_log(log) {
    connect(&log, &CardLog::cleared, this, &CardLogModel::refresh);
}

void CardLogModel::refresh() {
    const auto size = static_cast<int>(m_log.size());
    const quint64 before = recordedShown();
    showRows(size, m_log.total(),
             m_log.total() >= before &&
                 m_log.total() - before == static_cast<quint64>(size - shownRows()));
}

QVariant CardLogModel::data(const QModelIndex& index, int role) const {
    if (!shows(index))
        return {};
    const CardRead& read = m_log.at(index.row());
    if (role == Qt::DisplayRole)
        return fitCell(cardCell(read, static_cast<CardColumn>(index.column())));
    if (role == Qt::ForegroundRole && read.repeat)
        return QBrush(QColor(0xA0, 0x60, 0x00));
    return {};
}

} // namespace rmt
