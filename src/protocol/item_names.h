// The names of the configuration items, each defined here once: the name the
// window's labels, messages and preview give an item ("Local IP"), and the
// name the traffic log gives its command byte ("LocalIp").
#pragma once

#include "config/codec_frame.h"

#include <string>
#include <string_view>

namespace rmt {

// The item as the window's labels and messages name it: "Local IP", "Subnet", "Port", ...
std::string itemName(ConfigItem item);

// The item as the log names a command byte: "LocalIp", "SubnetMask", ...;
// empty for a byte that names no item.
std::string_view itemCodeName(std::uint8_t command);

} // namespace rmt
