// Ports for loopback tests, so that tests running side by side never share one.
#pragma once

#include <QtGlobal>

namespace rmt::test {

// A port that is free for UDP and TCP on any address right now, out of the
// kernel's ephemeral range and held for this program against the other test
// programs that use freePort(). Each call returns a different one.
quint16 freePort();

} // namespace rmt::test
