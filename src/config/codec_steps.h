// The steps of the write sequence: which item each step sends, and the status
// text an acknowledgement shows.
#pragma once

#include "config/codec_items.h"

#include <optional>
#include <string>

namespace rmt {

struct WriteStep {
    ConfigItem item;
};

// The item of a step that sends one; nullopt for the steps that only lead on
// (13, 3, 2) and for numbers outside the sequence.
std::optional<WriteStep> writeStep(int step);

// The first input that one of the sequence's items cannot encode, checked
// before anything is sent so that a module is never left half-written.
std::optional<InputFault> checkSequenceInputs(const ConfigInputs& inputs, bool withIdConfig);

// What the status box shows once the module acknowledged the item.
std::string acknowledgementText(ConfigItem item, const ConfigInputs& inputs);

} // namespace rmt
