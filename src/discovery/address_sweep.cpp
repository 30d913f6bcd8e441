#include "discovery/address_sweep.h"

namespace rmt {

void AddressSweep::scanClicked() {}
void AddressSweep::search() {}
void AddressSweep::timeoutTick() {}
void AddressSweep::probeConnected() {}
void AddressSweep::probeFailed() {}

} // namespace rmt
