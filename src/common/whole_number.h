// Whole numbers as they are typed into a box, an option or a file: decimal
// digits and nothing else, so that a slip such as "1e3" or "8O" is refused
// instead of being read by its leading digits as another number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rmt {

inline constexpr int kLowestPort = 1; // the module cannot serve on port 0
inline constexpr int kHighestPort = 65535;

// The text without the blanks (spaces, tabs) around it.
std::string_view trimBlanks(std::string_view text);

// Decimal digits only, leading zeros allowed, from low to high (0 <= low <=
// high); no sign, point, exponent, blank or letter.
std::optional<int> wholeNumber(std::string_view text, int low, int high);

// A port: a whole number from 1 to 65535, blanks around allowed.
std::optional<std::uint16_t> portNumber(std::string_view text);

} // namespace rmt
