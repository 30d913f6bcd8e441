/*
 * Checks the addresses an item set would write, taking them from the encoded payloads rather than
 * from the input text. An item that is absent or encodes too short yields nullopt, and the host
 * check then reports no fault.
 */
#include "site/value_checks.h"

namespace rmt {

namespace {

std::optional<Ipv4Quad> written(const ItemSet& set, ConfigItem item) {
    if (!set.has(item))
        return std::nullopt;
    // The address as the item sends it: its command byte, then the four parts.
    const ConfigPayload payload = encodeConfigItem(item, set.inputs()).payload;
    if (payload.size() < kShortPayloadSize)
        return std::nullopt;
    return Ipv4Quad{payload[1], payload[2], payload[3], payload[4]};
}

} // namespace

std::vector<std::string> networkWarnings(const ItemSet& set, const PcNetwork& pc) {
    // With the PC first, this calls the overload that takes the addresses, not itself.
    return networkWarnings(pc,
                           {written(set, ConfigItem::LocalIp), written(set, ConfigItem::SubnetMask),
                            written(set, ConfigItem::Gateway)});
}

std::optional<InputFault> hostAddressFault(const ItemSet& set) {
    const auto ip = written(set, ConfigItem::LocalIp);
    const auto mask = written(set, ConfigItem::SubnetMask);
    if (!ip || !mask || (*mask)[3] >= 254)
        return std::nullopt;
    Ipv4Quad network{}, broadcast{};
    for (std::size_t i = 0; i < ip->size(); ++i) {
        network[i] = static_cast<std::uint8_t>((*ip)[i] & (*mask)[i]);
        broadcast[i] = static_cast<std::uint8_t>(network[i] | ~(*mask)[i]);
    }
    if (*ip != network && *ip != broadcast)
        return std::nullopt;
    return InputFault{itemName(ConfigItem::LocalIp), dottedAddress(*ip),
                      "the address of one host, not the network's own address " +
                          dottedAddress(network) + " or its broadcast address " +
                          dottedAddress(broadcast) + " under the subnet mask " +
                          dottedAddress(*mask)};
}

} // namespace rmt
