// Whether new address settings keep a module on the PC's own network, said as
// warnings for the installer before the settings are written.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rmt {

using Ipv4Quad = std::array<std::uint8_t, 4>;

// The PC's own address and, when the system knows it, its mask.
struct PcNetwork {
    Ipv4Quad address{};
    std::optional<Ipv4Quad> mask;
};

// Without a known mask the PC's network is taken as its /24, the same
// network the "direct ip" sweep walks.
inline constexpr Ipv4Quad kAssumedPcMask{255, 255, 255, 0};

// The address settings a module will hold after a write: those written, and
// the local IP it keeps when the write does not send one (nullopt: not known).
struct NewAddressing {
    std::optional<Ipv4Quad> localIp;
    std::optional<Ipv4Quad> subnetMask;
    std::optional<Ipv4Quad> gateway;
};

// One sentence for each setting that leaves the PC's network: a local IP
// outside it, a mask under which the module no longer counts the PC as a
// neighbour (said only when the address itself stays), a gateway outside it.
std::vector<std::string> networkWarnings(const PcNetwork& pc, const NewAddressing& next);

} // namespace rmt
