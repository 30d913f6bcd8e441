// A one-line meaning for each frame of the traffic, from the codecs: "search
// reply 00-90-A0-00-00-01", "ack LocalIp 01", "card 12345678", "relay 3 on".
// Replies that only the request before them explains (a device ID, a relay
// status, 01 01 on the reader connection) are read against the last request
// sent on the same channel.
#pragma once

#include "net/traffic.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace rmt {

class FrameMeanings {
public:
    // The meaning of the next frame in the order they travelled; empty when
    // no codec knows the frame. A TCP chunk is a record only where a record
    // asked for begins in it (`tcpRecordAt`, as the password mask finds it):
    // a flood of cards makes chunks as long.
    QString describe(const TrafficEvent& event, std::optional<std::size_t> tcpRecordAt = {});

private:
    enum class Request { None, ConfigItem, DeviceId, RelaySet, RelayRead };
    struct LastRequest {
        Request kind = Request::None;
        std::uint8_t command = 0;
    };

    QString describeSent(const TrafficEvent& event, LastRequest& last);
    QString describeReceived(const TrafficEvent& event, const LastRequest& last,
                             std::optional<std::size_t> tcpRecordAt) const;

    LastRequest m_lastUdp, m_lastTcp;
};

} // namespace rmt
