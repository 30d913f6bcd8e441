#include "reader/codec.h"

#include "protocol/module_values.h"

namespace rmt {

ByteFrame deviceIdRequest() {
    return {0x01, 0xFF, 0xFF, 0xFF};
}

ByteFrame buzzerRequest() {
    return {0x00, 0x01, 0xFF, 0xFF};
}

std::string decodeDeviceId(Bytes reply) {
    if (pairCount(reply) != 3)
        return {};
    return hexGroups(reply.subspan(1, 5));
}

std::optional<std::string> decodeCardFrame(Bytes reply) {
    const bool longForm = pairCount(reply) >= 7;
    const std::size_t markerAt = longForm ? 11 : 9;
    const std::size_t digits = longForm ? 10 : 8;
    if (reply.size() < markerAt + kCardEndMark.size())
        return std::nullopt;
    for (std::size_t i = 0; i < kCardEndMark.size(); ++i)
        if (reply[markerAt + i] != kCardEndMark[i])
            return std::nullopt;
    // The number is decoded on its own: a lead byte at its end cannot take
    // the end mark with it.
    return ansiToUtf8(reply.subspan(1, digits));
}

} // namespace rmt
