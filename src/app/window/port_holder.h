// Which program holds a UDP port on this PC, from /proc: the demo names it
// when its modules cannot have their port.
#pragma once

#include <QString>

namespace rmt {

// "NAME (process PID)" for the first program found with a UDP socket on
// `port`; empty when none is found or its processes cannot be looked into.
QString udpPortHolder(quint16 port);

} // namespace rmt
