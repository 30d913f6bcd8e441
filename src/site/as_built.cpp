/*
 * Pairs each item's value before a write with the value written, and lays the pairs out as a
 * Record or a CSV line. itemChanges makes the pairs and asBuiltColumns fixes the columns for the
 * whole batch. The record and the report both take their fields from moduleFields, which keeps
 * names, order and blanks alike. The header and its rows must be given the same `columns`, or the
 * cells no longer line up.
 */
#include "site/as_built.h"

#include "config/codec_items.h"
#include "config/codec_values.h"
#include "protocol/work_modes.h"
#include "site/csv_text.h"

#include <algorithm>

namespace rmt {

namespace {

constexpr int kMacWidth = 17;
constexpr int kIpWidth = 15;
constexpr int kResultWidth = 18; // "SAVED-NOT-VERIFIED"

// A payload's value as one word: the mode by the word apply takes.
std::string valueWord(ConfigItem item, const ConfigPayload& payload) {
    // The value starts at the second byte, so a shorter payload has none and gives an empty word,
    // which valueField marks Absent.
    if (payload.size() < 2)
        return {};
    if (item == ConfigItem::WorkMode)
        return workModeWord(payload[1]);
    return payloadValueText(payload);
}

int valueWidth(ConfigItem item) {
    switch (item) {
    case ConfigItem::Port:
        return 5;
    case ConfigItem::WorkMode:
        return 10; // "tcp-server"
    case ConfigItem::IdConfig:
        return 14; // "01-0A-FF-10-05"
    case ConfigItem::BaudRate:
    case ConfigItem::KeepAlive:
        return 6;
    default:
        return kIpWidth;
    }
}

// A column is at least as wide as its key: old-baud-rate has 13 characters, so the width of 6
// becomes 13.
Field valueField(std::string key, const std::string& value, int width) {
    width = std::max(width, static_cast<int>(key.size()));
    if (value.empty())
        return {std::move(key), {}, Field::Kind::Absent, width};
    return {std::move(key), value, Field::Kind::Text, width};
}

// Null when the module does not name the item, which leaves its old and new fields empty. The
// pointer is into module.changes and lasts no longer than that vector.
const ItemChange* changeOf(const AsBuilt& module, ConfigItem item) {
    const auto at = std::find_if(module.changes.begin(), module.changes.end(),
                                 [item](const ItemChange& change) { return change.item == item; });
    return at == module.changes.end() ? nullptr : &*at;
}

// The fields after the result: mac, from, the values, the reason.
std::vector<Field> moduleFields(const AsBuilt& module, std::span<const ConfigItem> columns) {
    std::vector<Field> fields{valueField("mac", module.mac, kMacWidth),
                              valueField("from", module.from, kIpWidth)};
    for (ConfigItem item : columns) {
        const std::string name(optionName(item));
        const ItemChange* change = changeOf(module, item);
        fields.push_back(valueField("old-" + name, change ? change->before : "", valueWidth(item)));
        fields.push_back(valueField("new-" + name, change ? change->after : "", valueWidth(item)));
    }
    fields.push_back(valueField("reason", module.reason, 0));
    // valueField has raised the width to the 6 characters of the key, so the 0 has to be set again
    // here.
    fields.back().width = 0;
    return fields;
}

std::string csvLineOf(const std::vector<std::string>& cells) {
    std::string line;
    for (const std::string& cell : cells)
        line += (line.empty() ? "" : ",") + csvCell(cell);
    return line + "\n";
}

} // namespace

std::vector<ItemChange> itemChanges(const ItemSet& set, const std::optional<ConfigBlock>& before) {
    std::vector<ItemChange> changes;
    // The set is unpacked once for all items. Each is encoded as writeFrames encodes it, so
    // `after` is read from the payload, except the baud rate, which is the text given.
    const ConfigInputs inputs = set.inputs();
    for (ConfigItem item : set.items()) {
        const ConfigPayload written = encodeConfigItem(item, inputs).payload;
        const auto held = before ? recordedPayload(item, *before) : std::nullopt;
        changes.push_back(
            {item, held ? valueWord(item, *held) : std::string(),
             item == ConfigItem::BaudRate ? inputs.baudRateText : valueWord(item, written)});
    }
    return changes;
}

// Modules with port, ip and then ip, mask give port, ip, mask.
std::vector<ConfigItem> asBuiltColumns(std::span<const ApplyModule> modules) {
    std::vector<ConfigItem> columns;
    for (const ApplyModule& module : modules)
        for (ConfigItem item : module.items.items())
            if (std::find(columns.begin(), columns.end(), item) == columns.end())
                columns.push_back(item);
    return columns;
}

Record asBuiltRecord(const AsBuilt& module, std::span<const ConfigItem> columns) {
    // Without a result the record starts at mac, while a report row keeps an empty result cell to
    // stay under its header.
    Record record{moduleFields(module, columns)};
    if (module.result)
        record.fields.insert(
            record.fields.begin(),
            {"result", std::string(resultName(*module.result)), Field::Kind::Text, kResultWidth});
    return record;
}

std::string asBuiltReportHeader(std::span<const ConfigItem> columns) {
    std::vector<std::string> heads{"mac", "result"};
    // An empty module is enough to get the keys. Its mac is skipped because it already stands
    // first: port alone gives mac,result,from,old-port,new-port,reason.
    for (const Field& field : moduleFields({}, columns))
        if (field.key != "mac")
            heads.push_back(field.key);
    return csvLineOf(heads);
}

std::string asBuiltReportRow(const AsBuilt& module, std::span<const ConfigItem> columns) {
    std::vector<std::string> cells{module.mac,
                                   module.result ? std::string(resultName(*module.result)) : ""};
    for (const Field& field : moduleFields(module, columns))
        if (field.key != "mac")
            cells.push_back(field.value);
    return csvLineOf(cells);
}

} // namespace rmt
