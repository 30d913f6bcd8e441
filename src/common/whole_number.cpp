#include "common/whole_number.h"

#include <algorithm>

namespace rmt {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    if (text.empty())
        return std::nullopt;
    // Counted no further than one past `high`, so that no run of digits,
    // however long its leading zeros, can overflow.
    const long long beyond = static_cast<long long>(high) + 1;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min(beyond, value * 10 + (c - '0'));
    }
    if (value < low || value > high)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::uint16_t> portNumber(std::string_view text) {
    const auto port = wholeNumber(trimBlanks(text), kLowestPort, kHighestPort);
    if (!port)
        return std::nullopt;
    return static_cast<std::uint16_t>(*port);
}

} // namespace rmt
