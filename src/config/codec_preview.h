// What a write will do, shown before its first item goes out: each item with
// the module's last known value and the new one, and a warning when the new
// address settings would take the module out of the PC's network.
#pragma once

#include "config/codec_block.h"
#include "config/codec_items.h"
#include "protocol/setting_checks.h"

#include <optional>
#include <string>
#include <vector>

namespace rmt {

// Unknown when there is no record to compare with, or the record lacks the item.
enum class ValueChange { Unchanged, Changes, Unknown };

struct PreviewRow {
    ConfigItem item;      // itemName gives the name the row shows
    std::string oldValue; // "not read" without a record, "not in the record" for items it lacks
    std::string newValue;
    ValueChange change = ValueChange::Unknown;
    bool greyedButWritten = false;
    bool operator==(const PreviewRow&) const = default;
};

struct WritePlan {
    std::vector<ConfigItem> items; // in sending order, as sequenceItems gives them
    ConfigInputs inputs;
    std::optional<ConfigBlock> lastRecord; // the module's last read, if any
    std::vector<ConfigItem> greyed;        // items whose inputs the window shows greyed
    std::optional<PcNetwork> pc;           // no network warnings without it
};

struct WritePreview {
    std::vector<PreviewRow> rows; // one per item that carries a value: Save has none
    std::vector<std::string> warnings;
    std::optional<InputFault> fault; // the first input no item encodes; then nothing else
    bool againstRecord = false;      // the rows were compared with a last read
};

// The items a write sends, in order, ending with Save.
std::vector<ConfigItem> sequenceItems(bool withIdConfig);

WritePreview previewWrite(const WritePlan& plan);

// The rows, the changes first and marked "* ", then the warnings, one line
// each ending in "\n".
std::string previewText(const WritePreview& preview);

} // namespace rmt
