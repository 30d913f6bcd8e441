// The "Device Setting" values a module's configuration record holds, in the
// form the window's inputs take them (config/codec_items.h), so that a read
// fills the form.
#pragma once

#include "config/codec_block.h"
#include "config/codec_items.h"

namespace rmt {

DeviceSettingValues deviceSettingFromRecord(const ConfigBlock& record);

} // namespace rmt
