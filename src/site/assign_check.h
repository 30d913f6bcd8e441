// The Static IP or DHCP choice of a write, which the module takes no item
// for, checked against the DHCP state of the record read back after Save.
#pragma once

#include "site/codec_write_items.h"
#include "config/codec_block.h"

#include <string>

namespace rmt {

// "assign: written dhcp, read static"; empty when it matches or was not given.
std::string assignMismatch(const ItemSet& set, const ConfigBlock& block);

} // namespace rmt
