// The Device Setting and ID CONFIG inputs as a fresh window holds them, for
// the tests and benchmarks that build configuration items without a window.
#pragma once

#include "config/codec_items.h"

namespace rmt::test {

inline ConfigInputs windowDefaultInputs() {
    ConfigInputs in;
    in.localIp = {"192", "168", "0", "18"};
    in.subnetMask = {"255", "255", "255", "0"};
    in.gateway = {"192", "168", "0", "1"};
    in.peerIp = {"192", "168", "0", "88"};
    in.port = "50000";
    in.workMode = 0;
    in.baudRate = 2;
    in.baudRateText = "1200";
    in.keepAlive = true;
    in.id = {"FF", "FF", "FF", "FF", "FF"};
    return in;
}

} // namespace rmt::test
