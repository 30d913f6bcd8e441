// What the TCP address sweep probes, and where a running sweep stands.
#pragma once

#include "protocol/module_values.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>

namespace rmt {

// What the sweep probes. The range and the probes at once are taken at the
// start; the network and the per-host time are read afresh for every probe.
struct SweepInputs {
    QString network; // three octets joined by ".", without the trailing dot
    std::int16_t firstHost = sweep::kFirstHost;
    std::int16_t lastHost = sweep::kHighestHost;
    int hostTimeMs = sweep::kHostTime;
    int probesAtOnce = sweep::kMostProbes;
    QString problem; // empty when every input is usable; else names the field
};

// Where a running sweep stands.
struct SweepProgress {
    int done = 0;        // hosts whose probe has ended
    int toProbe = 0;     // hosts in the range
    int found = 0;       // hosts that accepted
    qint64 msLeft = 0;   // an estimate of the time to the end
    QString lastAddress; // the address probed last
};

} // namespace rmt
