#include "model/traffic_log.h"

namespace rmt::sim {

void TrafficLog::add(LogEntry::Direction direction, LogEntry::Channel channel, Bytes bytes) {
    // Dropping half at once keeps the cost of the trim small per entry.
    if (m_entries.size() >= 2 * kKept)
        m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(kKept));
    m_entries.push_back({direction, channel, ByteFrame(bytes.begin(), bytes.end()), ++m_sequence});
}

} // namespace rmt::sim
