// The values of the configuration items as the preview and the read-back show
// them, and the item values a module's configuration record holds.
#pragma once

#include "config/codec_block.h"
#include "config/codec_frame.h"

#include <optional>
#include <string>

namespace rmt {

// The value a payload carries, in words: "192.168.0.18", "50000", "TCP server",
// "off", "01-0A-FF-10-05". A baud rate shows as its code: several rates share one.
std::string payloadValueText(Bytes payload);

// The payload that writes what the record holds, so that a written payload and
// a read record compare byte for byte. nullopt for the items a record does not
// carry: baud rate, keep-alive, ID CONFIG, Read Config and Save.
std::optional<ConfigPayload> recordedPayload(ConfigItem item, const ConfigBlock& record);

} // namespace rmt
