// Every frame in and out, as a timestamped line of hexadecimal on standard
// error, a configuration record's password masked.
#pragma once

#include "program/frame_mask.h"
#include "server/served_frame.h"

namespace rmt::sim {

class FrameLog {
public:
    // "12:00:00.123 module 1 UDP received from 127.0.0.1:60001: 00"; frames
    // given in the order they were served.
    QString line(const ServedFrame& frame);
    void log(const ServedFrame& frame);

private:
    FrameMask m_mask;
};

} // namespace rmt::sim
