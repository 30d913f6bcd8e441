// Byte-level helpers shared by every codec: the received frame type, the
// pair-counted length rule, hexadecimal groups and text in the ANSI code page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rmt {

// One UDP datagram or one TCP chunk, exactly as it travelled.
using ByteFrame = std::vector<std::uint8_t>;
using Bytes = std::span<const std::uint8_t>;

// Length tests on received frames count whole byte pairs, so a final odd byte
// never changes a length decision.
constexpr std::size_t pairCount(Bytes frame) { return frame.size() / 2; }

// Two upper-case hexadecimal digits, "0" in front of values below 16.
std::string hexByte(std::uint8_t value);

// Bytes as two-digit upper-case groups joined by a separator: {01,0A} -> "01-0A".
std::string hexGroups(Bytes bytes, char separator = '-');

// Bytes as spaced hexadecimal, for logs and test messages: "55 AA 00".
std::string hexDump(Bytes bytes);

// Text in the system's ANSI code page (GBK, CP936) to UTF-8. Bytes that do
// not decode become U+FFFD; never throws.
std::string ansiToUtf8(Bytes bytes);

} // namespace rmt
