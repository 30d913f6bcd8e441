// Who a module is: its MAC, its device ID and the address it is served on.
#pragma once

#include <array>
#include <cstdint>

namespace rmt::sim {

using Ipv4 = std::array<std::uint8_t, 4>;
using Mac = std::array<std::uint8_t, 6>;
using DeviceId = std::array<std::uint8_t, 5>;

struct ModuleIdentity {
    Mac mac{0x00, 0x90, 0xA0, 0x00, 0x00, 0x01};
    DeviceId deviceId{0x01, 0x0A, 0xFF, 0x10, 0x01};
    Ipv4 ip{127, 0, 0, 2};
};

// Module k (1, 2, ...) of a group: MAC 00-90-A0-00-00-0k, device ID
// 01-0A-FF-10-0k, counting on in the last two bytes past 255.
ModuleIdentity numberedIdentity(int k, Ipv4 ip);

} // namespace rmt::sim
