#include "log/traffic_ring.h"

#include "log/password_mask.h"

namespace rmt {

TrafficRing::TrafficRing(qsizetype capacity) : m_capacity(capacity) {}

void TrafficRing::listen(TrafficTap& tap) {
    connect(&tap, &TrafficTap::observed, this, &TrafficRing::record);
}

void TrafficRing::record(const TrafficEvent& event) {
    TrafficEntry entry{event, m_meanings.describe(event)};
    // A copy of exactly the frame's size: a socket's buffer may have room
    // for many kilobytes more, which 100,000 kept frames would multiply.
    const QByteArray bytes = maskPassword(event);
    entry.event.bytes = QByteArray(bytes.constData(), bytes.size());
    if (m_size < m_capacity) {
        m_slots.push_back(std::move(entry));
        ++m_size;
        return;
    }
    m_slots[static_cast<std::size_t>(m_first)] = std::move(entry);
    m_first = (m_first + 1) % m_capacity;
    ++m_dropped;
}

void TrafficRing::clear() {
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_first = 0;
    m_size = 0;
    m_dropped = 0;
    emit cleared();
}

const TrafficEntry& TrafficRing::at(qsizetype i) const {
    return m_slots[static_cast<std::size_t>((m_first + i) % m_capacity)];
}

} // namespace rmt
