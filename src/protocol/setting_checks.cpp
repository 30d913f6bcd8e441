#include "protocol/setting_checks.h"

namespace rmt {

namespace {

bool sameNetwork(const Ipv4Quad& a, const Ipv4Quad& b, const Ipv4Quad& mask) {
    for (std::size_t i = 0; i < mask.size(); ++i)
        if ((a[i] & mask[i]) != (b[i] & mask[i]))
            return false;
    return true;
}

std::optional<int> hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

} // namespace

std::optional<std::string> maskRefusal(const Ipv4Quad& mask) {
    const std::uint32_t bits = std::uint32_t(mask[0]) << 24 | std::uint32_t(mask[1]) << 16 |
                               std::uint32_t(mask[2]) << 8 | mask[3];
    // The zeros below the ones: adding one to their complement carries into
    // no bit of the complement when the ones are contiguous.
    const std::uint32_t zeros = ~bits;
    if ((zeros & (zeros + 1)) == 0)
        return std::nullopt;
    return "a mask of contiguous ones, such as 255.255.255.0";
}

std::optional<std::string> ownAddressRefusal(const Ipv4Quad& address) {
    if (address != Ipv4Quad{0, 0, 0, 0} && address != Ipv4Quad{255, 255, 255, 255})
        return std::nullopt;
    return "the address of one host, not 0.0.0.0 or 255.255.255.255";
}

std::optional<std::uint8_t> idByte(std::string_view text) {
    // A device ID is typed digit for digit: a text that is not all hexadecimal
    // is a typing error to refuse, not a value to guess.
    text = trimBlanks(text);
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        const auto digit = hexValue(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + *digit;
    }
    return static_cast<std::uint8_t>(value);
}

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
