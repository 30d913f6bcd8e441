// Ports for loopback tests, so that tests running side by side never share one.
#pragma once

#include <QtGlobal>

namespace rmt::test {

// A port that is free for UDP on any address and for TCP on 127.0.0.1 right
// now. Each call returns a different one.
quint16 freePort();

} // namespace rmt::test
