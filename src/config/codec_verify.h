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
    std::string written;
    std::string read;
    bool operator==(const ReadBackDifference&) const = default;
};

// Each written payload whose item the record carries and holds otherwise, in
// the order written; empty when all match. Items a record does not carry (baud
// rate, keep-alive, ID CONFIG) and Save cannot be read back and are passed over.
std::vector<ReadBackDifference> compareReadBack(std::span<const ConfigPayload> written,
                                                const ConfigBlock& readBack);

// "Port: written 50000, read 50001"
std::string describeDifference(const ReadBackDifference& difference);

} // namespace rmt
