#include "log/traffic_ring.h"

#include <algorithm>

namespace rmt {

TrafficRing::TrafficRing(qsizetype capacity, qsizetype byteCapacity)
    : m_capacity(capacity), m_byteCapacity(byteCapacity) {}

void TrafficRing::listen(TrafficTap& tap) {
    connect(&tap, &TrafficTap::observed, this, &TrafficRing::record);
}

qsizetype TrafficRing::costOf(const TrafficEntry& entry) {
    return entry.event.bytes.size() + kEntryCost;
}

void TrafficRing::record(const TrafficEvent& event) {
    // The mask knows where a record begins in a TCP chunk; the meaning tells it.
    std::optional<std::size_t> recordAt;
    const QByteArray bytes = m_mask.masked(event, &recordAt);
    TrafficEntry entry{event, m_meanings.describe(event, recordAt)};
    // A copy of exactly the frame's size: a socket's buffer may have room
    // for many kilobytes more, which 100,000 kept frames would multiply.
    const qsizetype kept =
        std::min(bytes.size(), std::max<qsizetype>(m_byteCapacity - kEntryCost, 0));
    entry.event.bytes = QByteArray(bytes.constData(), kept);
    const qsizetype cost = costOf(entry);
    while (!m_entries.empty() && (size() >= m_capacity || m_bytes + cost > m_byteCapacity))
        dropOldest();
    m_bytes += cost;
    m_entries.push_back(std::move(entry));
}

void TrafficRing::dropOldest() {
    m_bytes -= costOf(m_entries.front());
    m_entries.pop_front();
    ++m_dropped;
}

void TrafficRing::clear() {
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_bytes = 0;
    m_dropped = 0;
    emit cleared();
}

} // namespace rmt
