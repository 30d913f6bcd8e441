// The as-built record of a batch: for each module its outcome, the address
// it answered from, and each item's value before and the value written, in
// the words apply takes; as a row of text or JSON and as a line of the report.
#pragma once

#include "site/apply_file.h"
#include "site/codec_write_items.h"
#include "site/records.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rmt {

struct ItemChange {
    ConfigItem item;
    std::string before; // empty: not known (no record, or one the record does not carry)
    std::string after;
};

// The items of `set` in its order, each with the value written and the one
// `before` holds.
std::vector<ItemChange> itemChanges(const ItemSet& set, const std::optional<ConfigBlock>& before);

// Every item the modules of a file name, in the order first named: the
// columns of its as-built rows, so that they line up.
std::vector<ConfigItem> asBuiltColumns(std::span<const ApplyModule> modules);

struct AsBuilt {
    std::string mac;
    std::optional<Result> result; // none in a dry run
    std::string reason;
    std::string from; // the IP it answered the search from; empty when it did not
    std::vector<ItemChange> changes;
};

// result, mac, from, old-ITEM and new-ITEM for each column, reason; an
// unknown value and an empty reason are absent ("-" in text).
Record asBuiltRecord(const AsBuilt& module, std::span<const ConfigItem> columns);
// The same fields as CSV, the MAC first: the report's header and lines.
std::string asBuiltReportHeader(std::span<const ConfigItem> columns);
std::string asBuiltReportRow(const AsBuilt& module, std::span<const ConfigItem> columns);

} // namespace rmt
