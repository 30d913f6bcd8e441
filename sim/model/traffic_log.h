// The module's record of every frame it received and sent, oldest first.
// It keeps the latest entries only, so a long run does not grow it without end.
#pragma once

#include "common/bytes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rmt::sim {

struct LogEntry {
    enum class Direction { Received, Sent };
    enum class Channel { Udp, Tcp };
    Direction direction;
    Channel channel;
    ByteFrame bytes;
    std::uint64_t sequence; // counts every frame of the module from 1
};

class TrafficLog {
public:
    static constexpr std::size_t kKept = 4096;

    void add(LogEntry::Direction direction, LogEntry::Channel channel, Bytes bytes);
    const std::vector<LogEntry>& entries() const { return m_entries; }

private:
    std::vector<LogEntry> m_entries;
    std::uint64_t m_sequence = 0;
};

} // namespace rmt::sim
