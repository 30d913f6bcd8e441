// The configuration record a module returns to the read request.
#pragma once

#include "common/bytes.h"
#include "model/identity.h"
#include "model/module_config.h"

#include <cstddef>

namespace rmt::sim {

constexpr std::size_t kConfigRecordSize = 256;

// 256 bytes: work mode at 0, port at 8 (low byte first), addresses at 40, 44,
// 48, 52, MAC bytes 3 to 6 at 56, password length and bytes at 60 and 61, user
// name length and bytes at 78 and 79, PPPoE flag at 252, DHCP flag at 254.
// Every other byte is 00.
ByteFrame configRecord(const ModuleConfig& config, const ModuleIdentity& identity);

} // namespace rmt::sim
