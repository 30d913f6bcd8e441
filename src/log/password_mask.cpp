#include "log/password_mask.h"

#include "config/codec.h"

namespace rmt {

namespace {

constexpr std::size_t kMostConnections = 64;

std::span<std::uint8_t> bytesOf(QByteArray& frame) {
    return {reinterpret_cast<std::uint8_t*>(frame.data()), static_cast<std::size_t>(frame.size())};
}

bool isReadRequest(const QByteArray& frame) {
    static const ConfigPayload request = encodeConfigItem(ConfigItem::ReadConfig, {}).payload;
    return std::equal(frame.begin(), frame.end(), request.begin(), request.end(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

} // namespace

QByteArray PasswordMask::masked(const TrafficEvent& event) {
    QByteArray frame = event.bytes;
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
            if (m_awaiting.size() >= kMostConnections && !m_awaiting.contains(connection))
                m_awaiting.erase(m_awaiting.begin());
            m_awaiting[connection].recordAsked();
        }
        return frame;
    }
    const auto awaiting = m_awaiting.find(connection);
    if (awaiting == m_awaiting.end())
        return frame;
    awaiting->second.mask(bytesOf(frame));
    if (!awaiting->second.awaiting())
        m_awaiting.erase(awaiting);
    return frame;
}

} // namespace rmt
