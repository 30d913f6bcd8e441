/*
 * Derives the junk settings and each module's identity from the options. junkRate and junkIsStrays
 * pick the last matching fault by the same condition, so both speak of the same setting and have
 * to be changed together.
 */
#include "server/server_options.h"

namespace rmt::sim {

namespace {

// Adds n to the bytes taken as one big-endian number.
template <std::size_t N>
std::array<std::uint8_t, N> countUp(std::array<std::uint8_t, N> bytes, int n) {
    unsigned carry = static_cast<unsigned>(n);
    // Bytes 00 FF with n = 1: the last sums to 0x100, leaving 00 and a carry of 1 that makes the
    // first 01. A carry out of the first byte is lost.
    for (std::size_t i = N; i-- > 0 && carry != 0;) {
        const unsigned sum = bytes[i] + carry;
        bytes[i] = static_cast<std::uint8_t>(sum & 0xFF);
        carry = sum >> 8;
    }
    return bytes;
}

} // namespace

int junkRate(const ServerOptions& options) {
    int rate = 0;
    for (const FaultSetting& setting : options.faults)
        if (setting.fault.kind == FaultKind::Junk || setting.fault.kind == FaultKind::Strays)
            rate = setting.fault.amount;
    return rate;
}

bool junkIsStrays(const ServerOptions& options) {
    bool strays = false;
    for (const FaultSetting& setting : options.faults)
        if (setting.fault.kind == FaultKind::Junk || setting.fault.kind == FaultKind::Strays)
            strays = setting.fault.kind == FaultKind::Strays;
    return strays;
}

ModuleIdentity identityFor(const ServerOptions& options, int k, Ipv4 ip) {
    ModuleIdentity identity = numberedIdentity(k, ip);
    // k counts from 1, so module 1 gets the given value unchanged.
    if (options.firstMac)
        identity.mac = countUp(*options.firstMac, k - 1);
    if (options.firstDeviceId)
        identity.deviceId = countUp(*options.firstDeviceId, k - 1);
    return identity;
}

} // namespace rmt::sim
