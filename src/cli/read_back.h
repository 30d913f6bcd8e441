// A written module's configuration read back and compared, item by item,
// with what was written into it.
#pragma once

#include "cli/codec_write_items.h"
#include "config/codec_block.h"

#include <string>
#include <vector>

namespace rmt {

struct ItemCheck {
    std::string name;     // the item's name, as its option
    std::string written;  // the value the module was sent, in the record's form
    std::string readBack; // the value the record holds
    bool matches() const { return written == readBack; }
};

// Every item of the set that the record carries: the addresses, the mode, the
// port and the assign choice (as the DHCP state). Keep-alive, the baud rate
// and the ID bytes are not in the record; their acknowledgement is all there
// is to check.
std::vector<ItemCheck> checkReadBack(const ItemSet& set, const ConfigBlock& block);

// "port: wrote 50000, read back 50001; ..." for the checks that do not
// match; empty when all do.
std::string mismatchReason(const std::vector<ItemCheck>& checks);

} // namespace rmt
