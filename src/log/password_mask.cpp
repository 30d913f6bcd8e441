#include "log/password_mask.h"

#include "config/codec.h"
#include "session/reader_stream.h"

namespace rmt {

namespace {

constexpr std::size_t kMostConnections = 64;
// Enough to tell a card's start (13 bytes at most) from the end of a whole
// card before it (14 bytes).
constexpr std::size_t kLastBytesKept = 27;

std::span<std::uint8_t> bytesOf(QByteArray& frame) {
    return {reinterpret_cast<std::uint8_t*>(frame.data()), static_cast<std::size_t>(frame.size())};
}

// A connection table that keeps a few: the oldest entry makes room.
template <typename Table> auto& entryOf(Table& table, const typename Table::key_type& connection) {
    if (table.size() >= kMostConnections && !table.contains(connection))
        table.erase(table.begin());
    return table[connection];
}

// The start of a card frame the chunks cut at the end of these bytes.
ByteFrame cardStartOf(Bytes received) {
    ReaderStream stream;
    stream.append(received);
    return stream.takeCardStart();
}

bool isReadRequest(const QByteArray& frame) {
    static const ConfigPayload request = encodeConfigItem(ConfigItem::ReadConfig, {}).payload;
    return std::equal(frame.begin(), frame.end(), request.begin(), request.end(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

} // namespace

QByteArray PasswordMask::masked(const TrafficEvent& event, std::optional<std::size_t>* recordAt) {
    QByteArray frame = event.bytes;
    if (recordAt)
        recordAt->reset();
    const bool received = event.direction == TrafficEvent::Direction::Received;
    if (event.channel == TrafficEvent::Channel::Udp) {
        if (received)
            maskRecordDatagram(bytesOf(frame));
        return frame;
    }
    const Connection connection{event.localAddress, event.localPort, event.remoteAddress,
                                event.remotePort};
    if (!received) {
        // A connection closed before its record came stays; a few are kept.
        if (isReadRequest(frame)) {
            const auto last = m_lastReceived.find(connection);
            const ByteFrame cardStart =
                last == m_lastReceived.end() ? ByteFrame{} : cardStartOf(last->second);
            if (last != m_lastReceived.end())
                m_lastReceived.erase(last);
            entryOf(m_awaiting, connection).recordAsked(cardStart);
        }
        return frame;
    }
    const auto awaiting = m_awaiting.find(connection);
    if (awaiting == m_awaiting.end()) {
        ByteFrame& last = entryOf(m_lastReceived, connection);
        const Bytes chunk = bytesOf(frame);
        last.insert(last.end(),
                    chunk.end() - std::ptrdiff_t(std::min(chunk.size(), kLastBytesKept)),
                    chunk.end());
        if (last.size() > kLastBytesKept)
            last.erase(last.begin(), last.end() - std::ptrdiff_t(kLastBytesKept));
        return frame;
    }
    const std::optional<std::size_t> begins = awaiting->second.mask(bytesOf(frame));
    if (recordAt)
        *recordAt = begins;
    if (!awaiting->second.awaiting())
        m_awaiting.erase(awaiting);
    return frame;
}

} // namespace rmt
