#include "site/json_text.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace rmt {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

std::size_t utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    if (length == 0 || length > text.size())
        return 0;
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if (next >> 6 != 0x2)
            return 0;
        code = code << 6 | (next & 0x3Fu);
    }
    constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

std::string wellFormedUtf8(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        out.append(length == 0 ? kReplacement : text.substr(0, length));
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

std::string jsonText(const nlohmann::ordered_json& value) {
    const std::string dumped = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    for (std::size_t at = 0; at < dumped.size(); ++at) {
        // Outside strings JSON has no DEL and no C1 control, and inside a
        // well-formed UTF-8 string each is a character of its own.
        const char c = dumped[at];
        const auto next = at + 1 < dumped.size() ? static_cast<unsigned char>(dumped[at + 1]) : 0;
        if (c == '\x7F') {
            out += "\\u007f";
        } else if (c == '\xC2' && next >= 0x80 && next < 0xA0) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += std::string("\\u00") + kHex[next >> 4] + kHex[next & 0xF];
            ++at;
        } else {
            out += c;
        }
    }
    return out;
}

std::string jsonString(std::string_view text) {
    return jsonText(wellFormedUtf8(text));
}

} // namespace rmt
