// The addresses of the protocol as text, each rule defined here once: the
// dotted form of an address, the strict readings a command line or a file
// takes (IPv4, MAC, /24 network), and the window's lenient reading of the
// parts it types into four boxes. Whole numbers and ports are read by
// common/whole_number.h.
#pragma once

#include "common/whole_number.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rmt {

using Ipv4Quad = std::array<std::uint8_t, 4>;

// An IPv4 address or mask in dotted form: "192.168.0.18".
std::string dottedAddress(const Ipv4Quad& parts);

// The text cut at every separator: "a..b" gives "a", "", "b".
std::vector<std::string_view> splitAt(std::string_view text, char separator);

// An octet as typed strictly: one to three decimal digits, 0 to 255, nothing else.
std::optional<std::uint8_t> strictOctet(std::string_view text);

// Four strict octets joined by ".", nothing else.
std::optional<Ipv4Quad> ipv4QuadOf(std::string_view text);
// The same written without leading zeros, so that no socket layer reads a
// part as octal.
std::optional<std::string> ipv4Of(std::string_view text);

// A MAC as six groups of two hexadecimal digits joined by "-" or ":", either
// case; the MacText the modules are addressed by (upper case, "-").
std::optional<std::string> macTextOf(std::string_view text);

// A /24 network as its three octets, "192.168.0", also written
// "192.168.0.0/24"; the three octets joined by ".".
std::optional<std::string> networkOf(std::string_view text);
// The same from its three octets apart.
std::optional<std::string> networkOfOctets(const std::array<std::string_view, 3>& octets);

// The window's reading of an address part: a decimal number, a fraction
// rounded half to even, 0 to 255, blanks around allowed.
std::optional<std::uint8_t> addressPart(std::string_view text);

} // namespace rmt
