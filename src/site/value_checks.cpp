#include "site/value_checks.h"

namespace rmt {

namespace {

std::optional<Ipv4Quad> written(const ItemSet& set, ConfigItem item) {
    if (!set.has(item))
        return std::nullopt;
    // The address as the item sends it: its command byte, then the four parts.
    const ConfigPayload payload = encodeConfigItem(item, set.inputs).payload;
    if (payload.size() < kShortPayloadSize)
        return std::nullopt;
    return Ipv4Quad{payload[1], payload[2], payload[3], payload[4]};
}

} // namespace

std::vector<std::string> networkWarnings(const ItemSet& set, std::string_view pcIp) {
    const auto pc = ipv4QuadOf(pcIp);
    if (!pc)
        return {};
    return networkWarnings(PcNetwork{*pc, std::nullopt},
                           {written(set, ConfigItem::LocalIp), written(set, ConfigItem::SubnetMask),
                            written(set, ConfigItem::Gateway)});
}

} // namespace rmt
