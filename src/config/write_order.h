// A write as the engines take it: the module and what goes to it, fixed when
// the user confirmed it.
#pragma once

#include "config/codec_items.h"
#include "config/config_target.h"

#include <optional>
#include <vector>

namespace rmt {

// A write as it was confirmed: the module it goes to and what it sends. The
// write holds its own copy to the end, so nothing typed or chosen meanwhile
// changes what goes out, or to whom.
struct WriteOrder {
    ConfigTarget module;
    ConfigInputs inputs;
    bool withIdConfig = false; // ID CONFIG first
    // Only these items of the sequence, then Save; nullopt sends the whole sequence.
    std::optional<std::vector<ConfigItem>> items = {};
};

// The first input of the order that no item can encode; nothing is sent for it.
std::optional<InputFault> checkWriteInputs(const WriteOrder& order);

} // namespace rmt
