// Every frame in and out, as a timestamped line of hexadecimal on standard error.
#pragma once

#include "server/served_frame.h"

namespace rmt::sim {

// "12:00:00.123 module 1 UDP received from 127.0.0.1:60001: 00"
QString frameLine(const ServedFrame& frame);
void logFrame(const ServedFrame& frame);

} // namespace rmt::sim
