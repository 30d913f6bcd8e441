// The checks a write or an apply makes of its values besides the encoding of
// each item: the strict readings of dotted addresses, a module's MAC and a
// /24 network (protocol/address_text.h), and the shared warning when new
// address settings leave the PC's network (protocol/setting_checks.h).
#pragma once

#include "site/codec_write_items.h"
#include "protocol/address_text.h"
#include "protocol/setting_checks.h"

#include <string>
#include <string_view>
#include <vector>

namespace rmt {

// The window's warnings for the addresses the items write, against the PC's
// address `pcIp` (its /24 assumed); none when `pcIp` is not an address.
std::vector<std::string> networkWarnings(const ItemSet& set, std::string_view pcIp);

} // namespace rmt
