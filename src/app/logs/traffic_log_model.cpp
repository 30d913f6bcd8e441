#include "app/logs/traffic_log_model.h"
#include "app/widgets/window_texts.h"

#include "log/traffic_text.h"

#include <QFontDatabase>

namespace rmt {

TrafficLogModel::TrafficLogModel(const TrafficRing& ring, QObject* parent)
    : BatchTableModel(&trafficColumnTitle, parent), m_ring(ring) {
    connect(&ring, &TrafficRing::cleared, this, &TrafficLogModel::refresh);
}

QString TrafficLogModel::shownHex(const QByteArray& bytes) {
    const qsizetype more = bytes.size() - kShownBytes;
    const QString hex = QString::fromLatin1(bytes.left(kShownBytes).toHex(' ').toUpper());
    return more <= 0 ? hex : WindowText::tr("%1 … %2 more bytes").arg(hex).arg(more);
}

void TrafficLogModel::refresh() {
    if (showRows(static_cast<int>(m_ring.size()), m_ring.recorded(),
                 m_ring.dropped() == m_dropped && m_ring.recorded() >= recordedShown()))
        m_dropped = m_ring.dropped();
}

QVariant TrafficLogModel::data(const QModelIndex& index, int role) const {
    if (!shows(index))
        return {};
    const auto column = static_cast<TrafficColumn>(index.column());
    const TrafficEntry& entry = m_ring.at(index.row());
    if (role == Qt::DisplayRole && column == TrafficColumn::Hex)
        return shownHex(entry.event.bytes);
    if (role == Qt::DisplayRole)
        return fitCell(trafficCell(entry, column));
    if (role == Qt::FontRole && column == TrafficColumn::Hex)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return {};
}

} // namespace rmt
