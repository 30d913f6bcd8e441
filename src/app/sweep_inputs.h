// The sweep's inputs as the user left them: which /24 network, the first host
// number and the time each host gets, checked before they are used.
#pragma once

#include "app/controls.h"
#include "discovery/address_sweep.h"

#include <QStringList>

namespace rmt {

// Reads the network choice, the typed network, the first host number and the
// per-host time. The own network is the first three parts of the PC's address
// and always starts at host 2.
SweepInputs readSweepInputs(Controls& controls, const QStringList& localIpParts);

} // namespace rmt
