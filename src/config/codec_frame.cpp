#include "config/codec_frame.h"

namespace rmt {

namespace {

std::optional<std::uint8_t> upperHexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

bool isBlankPair(Bytes frame, std::size_t unit) {
    return frame[2 * unit] == 0x20 && frame[2 * unit + 1] == 0x00;
}

} // namespace

DeviceAddress deviceAddressOf(const PackedMac& mac) {
    const auto& b = mac.bytes();
    return DeviceAddress{b[1], b[2], b[3], b[4], b[5]};
}

std::optional<DeviceAddress> deviceAddressOf(std::string_view macText) {
    constexpr std::size_t kGroups = 6;
    if (macText.size() != kGroups * 3 - 1)
        return std::nullopt;
    std::array<std::uint8_t, kGroups> mac{};
    for (std::size_t g = 0; g < kGroups; ++g) {
        const std::size_t at = g * 3;
        if (g > 0 && macText[at - 1] != '-')
            return std::nullopt;
        const auto high = upperHexDigit(macText[at]);
        const auto low = upperHexDigit(macText[at + 1]);
        if (!high || !low)
            return std::nullopt;
        mac[g] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return DeviceAddress{mac[1], mac[2], mac[3], mac[4], mac[5]};
}

AddressedFrame wrapAddressedFrame(Bytes payload, const DeviceAddress& target) {
    AddressedFrame frame;
    frame.reserve(1 + target.size() + payload.size());
    frame.push_back(0x01);
    frame.insert(frame.end(), target.begin(), target.end());
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

bool matchAcknowledgement(Bytes reply, std::uint8_t command) {
    return reply.size() >= 2 && reply[0] == command && reply[1] == 0x01;
}

bool matchRefusal(Bytes reply, std::uint8_t command) {
    return reply.size() >= 2 && reply[0] == command && reply[1] == 0x00;
}

ByteFrame trimReply(Bytes frame) {
    std::size_t first = 0;
    std::size_t end = pairCount(frame);
    while (first < end && isBlankPair(frame, first))
        ++first;
    while (end > first && isBlankPair(frame, end - 1))
        --end;
    return ByteFrame(frame.begin() + 2 * first, frame.begin() + 2 * end);
}

} // namespace rmt
