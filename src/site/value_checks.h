// The checks a write or an apply makes of its values besides the encoding of
// each item: the strict readings of dotted addresses, a module's MAC and a
// /24 network (protocol/address_text.h), and the shared warning when new
// address settings leave the PC's network (protocol/setting_checks.h).
#pragma once

#include "site/codec_write_items.h"
#include "protocol/address_text.h"
#include "protocol/setting_checks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rmt {

// The window's warnings for the addresses the items write, against the PC's
// network (its /24 assumed when its mask is not known).
std::vector<std::string> networkWarnings(const ItemSet& set, const PcNetwork& pc);

// A local IP that is its network's own address or its broadcast address
// under the mask written with it: no host can be either. nullopt when the
// set writes not both, or the mask leaves no room for such addresses (/31, /32).
std::optional<InputFault> hostAddressFault(const ItemSet& set);

} // namespace rmt
