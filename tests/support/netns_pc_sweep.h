// One TCP address sweep by the real window inside a lab's pc namespace, run as
// a child process of the caller's own program so that every socket of it,
// each probe's included, is made there.
#pragma once

#include "netns_lab.h"
#include "recording_notices.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rmt::test {

// What one sweep in the pc namespace showed.
struct PcSweepResult {
    bool ran = false;
    QString failure;
    QStringList ips;  // ListIP, top to bottom
    QStringList macs; // ListMAC, top to bottom
    QList<RecordedMessage> boxes;
    QString status;        // the sweep's status line at the end
    int hostTimeMs = 0;    // "ms per host" as the sweep ran
    int probesAtOnce = 0;  // "probes at once" as the sweep ran
    qint64 elapsedMs = -1; // from "SCAN" to the box that ends the sweep
};

// A program that calls sweepInPc() starts with
//   if (argc > 1 && qstrcmp(argv[1], kPcSweepOption) == 0) return pcSweepMain(argc, argv);
inline constexpr char kPcSweepOption[] = "--pc-sweep";

// Parent side: runs `program --pc-sweep NETWORK` inside the pc namespace: a
// sweep of the typed network NETWORK ("10.77.0") from host 2 to 254 with the
// window's own per-host time and probes at once.
PcSweepResult sweepInPc(const NetnsLab& lab, const QString& program, const QString& network);

// Child side, inside the pc namespace (it refuses to run anywhere the PC's
// address is not the lab's): "direct ip" and "ENABLE Operate" ticked, the
// typed network entered, "SCAN", then the outcome on stdout.
int pcSweepMain(int argc, char** argv);

} // namespace rmt::test
