#include "config/codec_network.h"

#include "config/codec_block.h"

namespace rmt {

namespace {

bool sameNetwork(const Ipv4Quad& a, const Ipv4Quad& b, const Ipv4Quad& mask) {
    for (std::size_t i = 0; i < mask.size(); ++i)
        if ((a[i] & mask[i]) != (b[i] & mask[i]))
            return false;
    return true;
}

} // namespace

std::vector<std::string> networkWarnings(const PcNetwork& pc, const NewAddressing& next) {
    const Ipv4Quad pcMask = pc.mask.value_or(kAssumedPcMask);
    const std::string pcNetwork = "the PC's network (" + dottedAddress(pc.address) + ", mask " +
                                  dottedAddress(pcMask) + (pc.mask ? ")" : " assumed)");
    const auto onPcNetwork = [&](const Ipv4Quad& a) { return sameNetwork(a, pc.address, pcMask); };

    std::vector<std::string> warnings;
    if (next.localIp && !onPcNetwork(*next.localIp))
        warnings.push_back("The new local IP " + dottedAddress(*next.localIp) + " is outside " +
                           pcNetwork +
                           ": afterwards the PC reaches the module only by its MAC over the "
                           "broadcast.");
    if (next.subnetMask && next.localIp && onPcNetwork(*next.localIp) &&
        !sameNetwork(*next.localIp, pc.address, *next.subnetMask))
        warnings.push_back("With the new subnet mask " + dottedAddress(*next.subnetMask) +
                           " the module does not count the PC (" + dottedAddress(pc.address) +
                           ") as part of its own network.");
    if (next.gateway && !onPcNetwork(*next.gateway))
        warnings.push_back("The new gateway " + dottedAddress(*next.gateway) + " is outside " +
                           pcNetwork + ".");
    return warnings;
}

} // namespace rmt
