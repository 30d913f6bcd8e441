#include "config/codec_preview.h"

#include "config/codec_steps.h"
#include "config/codec_values.h"

#include <algorithm>

namespace rmt {

namespace {

constexpr int kFirstStep = 15; // the ID CONFIG step; a write without it starts one lower

bool listed(const std::vector<ConfigItem>& items, ConfigItem item) {
    return std::ranges::find(items, item) != items.end();
}

// The address a checked plan writes for the item, if it writes the item.
std::optional<Ipv4Quad> writtenAddress(const WritePlan& plan, ConfigItem item) {
    if (!listed(plan.items, item))
        return std::nullopt;
    const ConfigPayload payload = encodeConfigItem(item, plan.inputs).payload;
    return Ipv4Quad{payload[1], payload[2], payload[3], payload[4]};
}

NewAddressing newAddressing(const WritePlan& plan) {
    NewAddressing next{writtenAddress(plan, ConfigItem::LocalIp),
                       writtenAddress(plan, ConfigItem::SubnetMask),
                       writtenAddress(plan, ConfigItem::Gateway)};
    if (!next.localIp && plan.lastRecord)
        next.localIp = plan.lastRecord->localIp;
    return next;
}

PreviewRow rowFor(const WritePlan& plan, ConfigItem item, const ConfigPayload& payload) {
    PreviewRow row{item, "not read", payloadValueText(payload)};
    // Several rates share one code: the rate chosen says more than the code.
    if (item == ConfigItem::BaudRate && !plan.inputs.baudRateText.empty())
        row.newValue = plan.inputs.baudRateText;
    row.greyedButWritten = listed(plan.greyed, item);
    if (!plan.lastRecord)
        return row;
    const auto recorded = recordedPayload(item, *plan.lastRecord);
    if (!recorded) {
        row.oldValue = "not in the record";
        return row;
    }
    row.oldValue = payloadValueText(*recorded);
    row.change = *recorded == payload ? ValueChange::Unchanged : ValueChange::Changes;
    return row;
}

std::string notes(const PreviewRow& row, bool againstRecord) {
    std::vector<std::string> said;
    if (row.change == ValueChange::Changes)
        said.push_back("changes");
    else if (row.change == ValueChange::Unchanged)
        said.push_back("unchanged");
    else if (againstRecord)
        said.push_back("the module does not report it");
    if (row.greyedButWritten)
        said.push_back("greyed out, written anyway");
    std::string text;
    for (const std::string& note : said)
        text += (text.empty() ? " (" : "; ") + note;
    return text.empty() ? text : text + ")";
}

// A change is marked "* "; an item the module already holds, or one it does
// not report, shows only the value written.
std::string rowText(const PreviewRow& row, bool againstRecord) {
    const bool fromTo = row.change == ValueChange::Changes || !againstRecord;
    return (row.change == ValueChange::Changes ? "* " : "") + itemName(row.item) + ": " +
           (fromTo ? row.oldValue + " -> " : "") + row.newValue + notes(row, againstRecord);
}

} // namespace

std::vector<ConfigItem> sequenceItems(bool withIdConfig) {
    std::vector<ConfigItem> items;
    for (int step = withIdConfig ? kFirstStep : kFirstStep - 1; step >= 1; --step)
        if (const auto sent = writeStep(step))
            items.push_back(sent->item);
    return items;
}

WritePreview previewWrite(const WritePlan& plan) {
    WritePreview preview;
    preview.againstRecord = plan.lastRecord.has_value();
    for (ConfigItem item : plan.items) {
        ItemEncoding encoded = encodeConfigItem(item, plan.inputs);
        if (encoded.fault)
            return {{}, {}, encoded.fault};
        if (item != ConfigItem::Save)
            preview.rows.push_back(rowFor(plan, item, encoded.payload));
    }
    if (plan.pc)
        preview.warnings = networkWarnings(*plan.pc, newAddressing(plan));
    return preview;
}

std::string previewText(const WritePreview& preview) {
    std::string text;
    // The changes first, then what the module does not report, then what it holds already.
    for (const ValueChange shown :
         {ValueChange::Changes, ValueChange::Unknown, ValueChange::Unchanged})
        for (const PreviewRow& row : preview.rows)
            if (row.change == shown)
                text += rowText(row, preview.againstRecord) + "\n";
    for (const std::string& warning : preview.warnings)
        text += warning + "\n";
    return text;
}

} // namespace rmt
