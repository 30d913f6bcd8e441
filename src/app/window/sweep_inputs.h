// The sweep's inputs as the user left them: which /24 network, the first and
// last host numbers, the time each host gets and how many probes run at once,
// checked before they are used.
#pragma once

#include "app/widgets/form1_controls.h"
#include "discovery/sweep_values.h"

#include <QStringList>

namespace rmt {

// Reads the network choice, the typed network (the first three "direct ip"
// boxes), the first host number, the last host (the fourth box), the per-host
// time and the probes at once (1 to maxProbes). The own network is the first
// three parts of the PC's address and always starts at host 2.
SweepInputs readSweepInputs(Form1Controls& controls, const QStringList& localIpParts,
                            int maxProbes);

} // namespace rmt
