// The checks of new module settings that the window and the command line
// share, each defined here once. A setting the module must not take is
// refused before anything is sent: a subnet mask whose ones are not
// contiguous (255.0.255.0), 0.0.0.0 or 255.255.255.255 as the module's own
// address, an ID byte that is not one or two hexadecimal digits (a blank
// inside included). A setting that the module takes but that leaves the
// PC's network is warned about.
#pragma once

#include "protocol/address_text.h"

#include <optional>
#include <string>
#include <vector>

namespace rmt {

// Each check gives what a refused value takes instead, for the sentence
// "...; it takes ..."; nullopt when the value is accepted.
// A mask is ones from the top, then zeros: 255.255.255.0, 255.255.252.0, 0.0.0.0.
std::optional<std::string> maskRefusal(const Ipv4Quad& mask);
// The module's own address names one host: neither 0.0.0.0 nor 255.255.255.255.
std::optional<std::string> ownAddressRefusal(const Ipv4Quad& address);

// An ID byte: one or two hexadecimal digits, either case, blanks around allowed.
std::optional<std::uint8_t> idByte(std::string_view text);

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
