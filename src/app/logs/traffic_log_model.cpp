#include "app/logs/traffic_log_model.h"

#include "log/traffic_text.h"

#include <QFontDatabase>

namespace rmt {

TrafficLogModel::TrafficLogModel(const TrafficRing& ring, QObject* parent)
    : BatchTableModel(&trafficColumnTitle, parent), m_ring(ring) {
    connect(&ring, &TrafficRing::cleared, this, &TrafficLogModel::refresh);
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
    if (role == Qt::DisplayRole)
        return trafficCell(m_ring.at(index.row()), column);
    if (role == Qt::FontRole && column == TrafficColumn::Hex)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return {};
}

} // namespace rmt
