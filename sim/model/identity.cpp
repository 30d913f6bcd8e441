#include "model/identity.h"

namespace rmt::sim {

ModuleIdentity numberedIdentity(int k, Ipv4 ip) {
    const auto high = static_cast<std::uint8_t>(k >> 8);
    const auto low = static_cast<std::uint8_t>(k);
    ModuleIdentity identity;
    identity.mac = {0x00, 0x90, 0xA0, 0x00, high, low};
    identity.deviceId = {0x01, 0x0A, 0xFF, static_cast<std::uint8_t>(0x10 + high), low};
    identity.ip = ip;
    return identity;
}

} // namespace rmt::sim
