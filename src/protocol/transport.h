// How configuration travels to a module: by MAC over UDP, or bare over TCP.
#pragma once

#include <cstdint>

namespace rmt {

// Where configuration frames go and what "SCAN" does.
enum class Transport : std::int16_t {
    Udp = 1, // frames addressed by MAC and broadcast; "SCAN" searches by UDP
    Tcp = 2, // frames bare over the TCP connection; "SCAN" sweeps by TCP
};

} // namespace rmt
