#include "discovery/codec.h"

#include <array>

namespace rmt {

ByteFrame discoveryRequest() {
    return {0x00};
}

std::optional<std::string> discoveryReplyMac(Bytes datagram) {
    if (pairCount(datagram) != 4)
        return std::nullopt;
    const std::array<std::uint8_t, 6> mac{datagram[7], datagram[2], datagram[3],
                                          datagram[4], datagram[5], datagram[6]};
    return hexGroups(mac);
}

} // namespace rmt
