// The sweep's inputs as the user left them: which /24 network, the first host
// number and the time each host gets, checked before they are used.
#pragma once

#include "app/controls.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace rmt {

struct SweepInputs {
    QString network; // three octets joined by ".", without the trailing dot
    std::int16_t firstHost = 2;
    int hostTimeMs = 300;
    QString problem; // empty when every input is usable; else names the field
};

// Reads the network choice, the typed network, the first host number and the
// per-host time. The own network is the first three parts of the PC's address
// and always starts at host 2.
SweepInputs readSweepInputs(Controls& controls, const QStringList& localIpParts);

} // namespace rmt
