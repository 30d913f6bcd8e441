/*
 * Copies each frame's bytes and blanks the password in the copy. A datagram is judged alone, while
 * a TCP chunk needs the state kept per module and peer: received chunks note which records were
 * asked for, and sent chunks are masked against that.
 */
#include "program/frame_mask.h"

namespace rmt::sim {

namespace {

// Connections closed with a request half taken or a record unanswered stay;
// a few are kept.
constexpr std::size_t kMostConnections = 64;

} // namespace

QByteArray FrameMask::masked(const ServedFrame& frame) {
    QByteArray bytes = frame.bytes;
    // The non-const data() detaches the copy, so masking never writes into frame.bytes.
    const std::span<std::uint8_t> view{reinterpret_cast<std::uint8_t*>(bytes.data()),
                                       static_cast<std::size_t>(bytes.size())};
    const bool sent = frame.direction == LogEntry::Direction::Sent;
    if (frame.channel == LogEntry::Channel::Udp) {
        if (sent)
            maskRecordDatagram(view);
        return bytes;
    }
    const Key key{frame.module, frame.peer};
    if (!sent) {
        if (m_connections.size() >= kMostConnections && !m_connections.contains(key))
            m_connections.erase(m_connections.begin());
        Connection& connection = m_connections[key];
        for (const ReaderRequest& request : connection.requests.take(view))
            if (request.kind == Request::ReadConfig)
                connection.record.recordAsked();
        if (connection.idle())
            m_connections.erase(key);
        return bytes;
    }
    const auto connection = m_connections.find(key);
    // No entry means no record is awaited here, so the chunk passes unchanged.
    if (connection == m_connections.end())
        return bytes;
    connection->second.record.mask(view);
    if (connection->second.idle())
        m_connections.erase(connection);
    return bytes;
}

} // namespace rmt::sim
