// An apply file of many emulated modules, four items each (port, mode,
// gateway, peer IP: values the emulator stores and that keep each module
// where it is), and reader-module-cli's as-built lines judged against what
// the emulator says each module stores.
#pragma once

#include "sim_process.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rmt::test {

struct ApplyItems {
    int port = 0;
    bool tcpClient = false; // tcp-client, else tcp-server
    QString gateway;
    QString peerIp;
};

// Module k (from 0) on the network "10.B.0": items that no two of the first
// 250 modules on one network share, but for the mode.
ApplyItems applyItemsOf(int k, const QString& network);

// The CSV of the file: a header, then one row per MAC with its items.
QByteArray applyCsv(const QStringList& macs, const QList<ApplyItems>& items);

// The module stores exactly these items.
bool holds(const SimModuleState& module, const ApplyItems& items);

struct ApplyTally {
    int passed = 0;          // modules the program printed PASS for
    int verified = 0;        // PASS, and the module stores its items
    int falseSuccesses = 0;  // PASS, and it does not
    int held = 0;            // modules that store their items, PASS or not
    QStringList falseOnes;   // "MAC: what it stores", for each false success
    QStringList notVerified; // "MAC: result reason", for each module without PASS
};

// Judges the program's --json output (one as-built object a line) for each
// MAC against the emulator's state (module i of `state` is macs[i]).
ApplyTally judgeApply(const QString& output, const QStringList& macs,
                      const QList<ApplyItems>& items, const QList<SimModuleState>& state);

} // namespace rmt::test
