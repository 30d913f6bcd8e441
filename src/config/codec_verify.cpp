#include "config/codec_verify.h"

#include "config/codec_items.h"
#include "config/codec_values.h"

#include <algorithm>
#include <cctype>

namespace rmt {

std::vector<ReadBackDifference> compareReadBack(std::span<const ConfigPayload> written,
                                                const ConfigBlock& readBack) {
    std::vector<ReadBackDifference> differences;
    for (const ConfigPayload& payload : written) {
        if (payload.empty())
            continue;
        const ConfigItem item{payload[0]};
        const auto recorded = recordedPayload(item, readBack);
        if (recorded && *recorded != payload)
            differences.push_back({item, payloadValueText(payload), payloadValueText(*recorded)});
    }
    return differences;
}

std::vector<ReadBackDifference> unexpectedChanges(const ConfigBlock& before,
                                                  std::span<const ConfigPayload> written,
                                                  const ConfigBlock& after) {
    constexpr ConfigItem kRecorded[] = {ConfigItem::WorkMode,   ConfigItem::Port,
                                        ConfigItem::LocalIp,    ConfigItem::PeerIp,
                                        ConfigItem::Gateway,    ConfigItem::SubnetMask,
                                        ConfigItem::Pppoe};
    std::vector<ReadBackDifference> changes;
    for (ConfigItem item : kRecorded) {
        const bool sent = std::any_of(written.begin(), written.end(), [item](const ConfigPayload& p) {
            return !p.empty() && p[0] == commandByte(item);
        });
        const auto was = recordedPayload(item, before);
        const auto is = recordedPayload(item, after);
        if (!sent && was && is && *was != *is)
            changes.push_back({item, payloadValueText(*was), payloadValueText(*is), true});
    }
    return changes;
}

std::string describeDifference(const ReadBackDifference& difference) {
    if (difference.unwritten) {
        std::string name = itemName(difference.item);
        // "Local IP" reads "local IP" inside the sentence; "IP" keeps its case.
        if (name.size() > 1 && std::islower(static_cast<unsigned char>(name[1])))
            name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return "the module also changed " + name + ": " + difference.written + " \u2192 " +
               difference.read + " (an earlier unsaved item)";
    }
    return itemName(difference.item) + ": written " + difference.written + ", read " +
           difference.read;
}

} // namespace rmt
