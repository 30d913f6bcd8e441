#include "protocol/address_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace rmt {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits with an optional fraction: "18", "12.5", "12.", ".5".
bool isPlainDecimal(std::string_view text) {
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (isDigit(c))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// The parts as octets without leading zeros, joined by ".".
template <typename Parts> std::optional<std::string> octets(const Parts& parts) {
    std::string text;
    for (std::string_view part : parts) {
        const auto octet = strictOctet(part);
        if (!octet)
            return std::nullopt;
        text += (text.empty() ? "" : ".") + std::to_string(*octet);
    }
    return text;
}

} // namespace

std::string dottedAddress(const Ipv4Quad& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i > 0 ? "." : "") + std::to_string(parts[i]);
    return text;
}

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

std::optional<std::uint8_t> strictOctet(std::string_view text) {
    const auto octet = text.size() <= 3 ? wholeNumber(text, 0, 255) : std::nullopt;
    if (!octet)
        return std::nullopt;
    return static_cast<std::uint8_t>(*octet);
}

std::optional<Ipv4Quad> ipv4QuadOf(std::string_view text) {
    const auto parts = splitAt(text, '.');
    if (parts.size() != 4)
        return std::nullopt;
    Ipv4Quad quad{};
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const auto octet = strictOctet(parts[i]);
        if (!octet)
            return std::nullopt;
        quad[i] = *octet;
    }
    return quad;
}

std::optional<std::string> ipv4Of(std::string_view text) {
    const auto quad = ipv4QuadOf(text);
    if (!quad)
        return std::nullopt;
    return dottedAddress(*quad);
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

std::optional<std::string> networkOfOctets(const std::array<std::string_view, 3>& parts) {
    return octets(parts);
}

std::optional<std::uint8_t> addressPart(std::string_view text) {
    text = trimBlanks(text);
    if (!isPlainDecimal(text))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // The default rounding mode takes an exact half to the even neighbour.
    value = std::nearbyint(value);
    if (value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace rmt
