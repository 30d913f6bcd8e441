#include "cli/value_checks.h"

#include <cctype>

namespace rmt {

namespace {

// The parts as octets without leading zeros, joined by ".".
std::optional<std::string> octets(const std::vector<std::string_view>& parts) {
    std::string text;
    for (std::string_view part : parts) {
        const auto octet = part.size() <= 3 ? wholeNumber(part, 0, 255) : std::nullopt;
        if (!octet)
            return std::nullopt;
        text += (text.empty() ? "" : ".") + std::to_string(*octet);
    }
    return text;
}

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::optional<std::string> ipv4Of(std::string_view text) {
    const auto parts = splitAt(text, '.');
    if (parts.size() != 4)
        return std::nullopt;
    return octets(parts);
}

std::optional<std::string> macTextOf(std::string_view text) {
    constexpr std::size_t kLength = 17;
    if (text.size() != kLength)
        return std::nullopt;
    const char separator = text[2];
    if (separator != '-' && separator != ':')
        return std::nullopt;
    std::string mac;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i % 3 == 2) {
            if (c != separator)
                return std::nullopt;
            mac += '-';
        } else {
            if (!isHexDigit(c))
                return std::nullopt;
            mac += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return mac;
}

std::optional<std::string> networkOf(std::string_view text) {
    if (text.ends_with(".0/24"))
        text.remove_suffix(5);
    const auto parts = splitAt(text, '.');
    if (parts.size() != 3)
        return std::nullopt;
    return octets(parts);
}

} // namespace rmt
