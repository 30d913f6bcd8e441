#include "config/codec_verify.h"

#include "config/codec_items.h"
#include "config/codec_values.h"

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

std::string describeDifference(const ReadBackDifference& difference) {
    return itemName(difference.item) + ": written " + difference.written + ", read " +
           difference.read;
}

} // namespace rmt
