// The numeric codes the subsystems leave for each other, with the values
// the window has always used for them.
#pragma once

#include "protocol/transport.h"

#include <cstdint>

namespace rmt {

// Whether the reader is reached over the TCP connection.
enum class LinkMode : std::int16_t {
    None = 0,   // configuration work
    Reader = 3, // the reader link on Winsock1
};

// What the reader reply tick decodes, left by the last request sent on the
// reader link: the device ID, a card, or relay procedure 1..19.
namespace ReplyCode {
inline constexpr std::int16_t DeviceId = 33;
inline constexpr std::int16_t Card = 88;
inline constexpr std::int16_t FirstRelay = 1;
inline constexpr std::int16_t LastRelay = 19;
constexpr bool isRelay(int code) { return code >= FirstRelay && code <= LastRelay; }
} // namespace ReplyCode

} // namespace rmt
