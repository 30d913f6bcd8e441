// The serial rates between the module and its reader, each defined here once:
// the window's list, the command line's words and the code the BaudRate item
// carries for each (several rates share a code).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rmt {

// The window's list, its entries joined by "|", from 300 to 230400.
inline constexpr const char* kBaudRateList =
    "300|600|1200|2400|4800|9600|14400|19200|28800|38400|57600|115200|230400";

// The places of the two rates a card type sets: ID IC readers talk at 1200
// baud; a write sets 9600 for any other card type.
inline constexpr int kBaud1200Entry = 2;
inline constexpr int kBaud9600Entry = 5;

// The rates in list order.
std::span<const std::string_view> baudRates();

// The code the item sends for a list entry; FC, as for 300, for none or a
// place beyond the list.
std::uint8_t baudRateCode(int entry);

} // namespace rmt
