#include "reader/codec.h"

#include "protocol/module_values.h"

#include <array>

namespace rmt {

namespace {

// Characters [first, first + count) of UTF-8 text, as many as there are.
std::string utf8Characters(const std::string& text, std::size_t first, std::size_t count) {
    auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    std::size_t character = 0;
    std::size_t begin = text.size();
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isLead(text[i]))
            continue;
        if (character == first)
            begin = i;
        if (character == first + count) {
            end = i;
            break;
        }
        ++character;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string();
}

} // namespace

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
    return utf8Characters(ansiToUtf8(reply), 1, digits);
}

} // namespace rmt
