// The settings a module keeps, once as written item by item (pending) and
// once as saved (stored, what a read returns).
#pragma once

#include "model/identity.h"

#include <cstdint>
#include <string>

namespace rmt::sim {

struct ModuleConfig {
    // The code as the WorkMode item carries it: 0 TCP server, 1 TCP client,
    // 2 UDP server, 3 HTTP, 4 UDP client.
    std::uint8_t workMode = 0;
    std::uint16_t port = 50000;
    Ipv4 localIp{192, 168, 0, 18};
    Ipv4 remoteIp{192, 168, 0, 88};
    Ipv4 gateway{192, 168, 0, 1};
    Ipv4 subnetMask{255, 255, 255, 0};
    std::uint8_t baudCode = 0x20;
    std::uint8_t keepAlive = 0;
    std::uint8_t pppoe = 0;
    std::uint8_t dhcp = 0;
    DeviceId idBytes{};
    // Bytes in the ANSI code page; the record carries at most 16 of each.
    std::string userName;
    std::string password;

    bool operator==(const ModuleConfig&) const = default;
};

// A fresh module: TCP server on 50000, configured with the address it is
// served on, gateway .1 and peer .88 of its /24, its own device ID.
ModuleConfig defaultConfig(const ModuleIdentity& identity);

} // namespace rmt::sim
