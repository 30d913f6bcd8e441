// The discovery datagrams: the one-byte request the PC broadcasts and the
// MAC text a module's reply carries.
#pragma once

#include "common/bytes.h"

#include <optional>
#include <string>

namespace rmt {

// The search request: a single 00 byte.
ByteFrame discoveryRequest();

// The MacText of a discovery reply, or nothing when the datagram is not one.
// A reply is 8 bytes (a ninth is tolerated, since lengths count byte pairs):
// bytes 2..6 are groups 2 to 6 of the MAC and byte 7 is its first group.
std::optional<std::string> discoveryReplyMac(Bytes datagram);

} // namespace rmt
