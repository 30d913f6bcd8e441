// The emulated readers the site benches drive: modules on 127.0.1.1
// onwards, each pushing a card every 250 ms, in a program of their own so
// that their work is not counted by the bench.
#pragma once

#include "sim_process.h"

#include <QString>
#include <cstdio>

namespace rmt::bench {

// Starts `readers` of them on the two ports; false, said on stderr with the
// bench's name, when the emulator did not start.
inline bool startReaderCrowd(rmt::test::SimProcess& sim, int readers, quint16 udpPort,
                             quint16 tcpPort, const char* bench) {
    using namespace Qt::StringLiterals;
    sim.dropErrorOutput();
    if (sim.start({u"--modules"_s, QString::number(readers), u"--first-address"_s, u"127.0.1.1"_s,
                   u"--udp-port"_s, QString::number(udpPort), u"--tcp-port"_s,
                   QString::number(tcpPort), u"--card-every"_s, u"250"_s},
                  30000))
        return true;
    std::fprintf(stderr, "%s: the emulator did not start: %s\n", bench, qPrintable(sim.error()));
    return false;
}

} // namespace rmt::bench
