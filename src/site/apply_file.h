// The file of a batch: one module per CSV row or JSON object, by its MAC,
// with the items to write into it.
#pragma once

#include "protocol/packed_mac.h"
#include "site/codec_write_items.h"

#include <string>
#include <string_view>
#include <vector>

namespace rmt {

struct ApplyModule {
    PackedMac mac;
    ItemSet items;
    int line = 0; // where the module's row or object begins
};

struct ApplyFile {
    std::vector<ApplyModule> modules; // in file order; none when there is an error
    std::string error;                // empty when the whole file was read; names line and column
};

// A file whose first character (after blanks and a byte order mark) is "["
// or "{" is JSON, an array of objects with a "mac" key and item keys; any other is
// CSV, a header row of "mac" and item names, then one row per module. Every
// value is checked as the window checks its input, an empty cell or null
// gives no item, a module must name at least one item and no MAC may come
// twice. A file with an error gives no module at all, so nothing of it is sent.
// Text longer than kMostApplyFileBytes is refused whole. Errors quote at
// most 80 characters of the file.
ApplyFile readApplyFile(std::string_view text);

inline constexpr std::size_t kMostApplyFileBytes = 10 * 1024 * 1024;
// The error for a file larger than that.
std::string tooLong();

} // namespace rmt
