// The read-back after Save: the items written against the record the module
// returns, item by item.
#pragma once

#include "config/codec_block.h"
#include "config/codec_frame.h"

#include <span>
#include <string>
#include <vector>

namespace rmt {

struct ReadBackDifference {
    ConfigItem item;
    std::string written; // for an item not written: what the module held before
    std::string read;
    bool unwritten = false; // the write did not send this item, yet it changed
    bool operator==(const ReadBackDifference&) const = default;
};

// Each written payload whose item the record carries and holds otherwise, in
// the order written; empty when all match. Items a record does not carry (baud
// rate, keep-alive, ID CONFIG) and Save cannot be read back and are passed over.
std::vector<ReadBackDifference> compareReadBack(std::span<const ConfigPayload> written,
                                                const ConfigBlock& readBack);

// Every item the record carries that this write did not send and that the
// module holds otherwise than before it: an item some earlier write left
// unsaved, which this write's Save stored too.
std::vector<ReadBackDifference> unexpectedChanges(const ConfigBlock& before,
                                                  std::span<const ConfigPayload> written,
                                                  const ConfigBlock& after);

// "Port: written 50000, read 50001"; for an item not written,
// "the module also changed local IP: 10.88.0.12 → 10.88.0.99 (an earlier unsaved item)"
std::string describeDifference(const ReadBackDifference& difference);

} // namespace rmt
