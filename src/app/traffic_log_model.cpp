/*
 * Presents the traffic ring as a table without copying its entries: cells are read from the ring
 * when asked for, and refresh decides from the ring's counters what the view must be told.
 */
#include "app/traffic_log_model.h"

#include "log/traffic_text.h"

#include <QFontDatabase>

namespace rmt {

TrafficLogModel::TrafficLogModel(const TrafficRing& ring, QObject* parent)
    : BatchTableModel(parent), m_ring(ring) {
    // Cannot wait for the next timed refresh: rows still shown for entries that are gone would be
    // read from the ring by data.
    connect(&ring, &TrafficRing::cleared, this, &TrafficLogModel::refresh);
}

void TrafficLogModel::refresh() {
    const auto size = static_cast<int>(m_ring.size());
    if (m_ring.recorded() == m_recorded && size == shownRows())
        return;
    // Rows already shown keep their places only if nothing was dropped since: one dropped entry
    // moves each later one up by a row. A recorded count lower than before rules it out too.
    showRows(size, m_ring.dropped() == m_dropped && m_ring.recorded() >= m_recorded);
    m_recorded = m_ring.recorded();
    m_dropped = m_ring.dropped();
}

int TrafficLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(TrafficColumn::Count);
}

QVariant TrafficLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shownRows())
        return {};
    const auto column = static_cast<TrafficColumn>(index.column());
    if (role == Qt::DisplayRole)
        return trafficCell(m_ring.at(index.row()), column);
    if (role == Qt::FontRole && column == TrafficColumn::Hex)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return {};
}

QVariant TrafficLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return trafficColumnTitle(static_cast<TrafficColumn>(section));
}

} // namespace rmt
