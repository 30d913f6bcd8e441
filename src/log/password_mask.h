// Keeps a module's password out of every record of the traffic: the 16
// password bytes of a configuration record are overwritten before the frame
// is kept, shown or saved.
#pragma once

#include "net/traffic.h"

#include <QByteArray>

namespace rmt {

// The byte that stands in for each password byte.
inline constexpr char kPasswordMask = '*';

// The frame's bytes with the password field (offsets 61 to 76 of the record)
// masked when it is a received datagram that carries a whole configuration
// record; otherwise unchanged. The record starts after the leading 20 00
// pairs the module may send before it. Records come only by UDP: the read
// request always goes out as a datagram, and the reader connection's chunks
// (a card flood runs them together) are left whole.
QByteArray maskPassword(const TrafficEvent& event);

} // namespace rmt
