// The plain values a command takes besides the configuration items: dotted
// addresses, a module's MAC and a /24 network; whole numbers and ports are
// read by common/whole_number.h.
#pragma once

#include "common/whole_number.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rmt {

// The text cut at every separator: "a..b" gives "a", "", "b".
std::vector<std::string_view> splitAt(std::string_view text, char separator);

// Four decimal parts 0..255 joined by ".", nothing else; written without
// leading zeros, so that no socket layer reads a part as octal.
std::optional<std::string> ipv4Of(std::string_view text);

// A MAC as six groups of two hexadecimal digits joined by "-" or ":", either
// case; the MacText the modules are addressed by (upper case, "-").
std::optional<std::string> macTextOf(std::string_view text);

// A /24 network as its three octets, "192.168.0", also written
// "192.168.0.0/24"; the three octets joined by ".".
std::optional<std::string> networkOf(std::string_view text);

} // namespace rmt
