// A write of four items (IP, mask, gateway, port) into one emulated module
// of a lab by reader-module-cli in the pc namespace, and what the module
// holds afterwards, as the emulator tells it: the tool's verdict judged
// against the module's own state.
#pragma once

#include "netns_timed_run.h"
#include "sim_process.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace rmt::test {

struct NetworkItems {
    QString ip;
    QString mask;
    QString gateway;
    int port = 0;
};

// New values for run number RUN (from 0): no two of the first 20,000 runs share
// their IP, gateway or port, and two runs in a row never share their mask.
NetworkItems networkItemsOfRun(int run);

// `write MAC --ip .. --mask .. --gateway .. --port ..` on the lab's
// broadcast address, one JSON object a line.
QStringList writeArguments(const QString& mac, const NetworkItems& items);

// The module stores exactly these items (what a read returns).
bool holds(const SimModuleState& module, const NetworkItems& items);

struct LabWrite {
    TimedRun run;
    bool pass = false; // the program printed PASS
    QString reason;    // the reason it printed, or why it printed nothing
    bool held = false; // the module then stored exactly the items written

    // A failure reported: the program ended and did not say PASS.
    bool reportedFailure() const { return run.finished && !pass; }
    // PASS, exit status 0, and the module holds the items.
    bool verified() const { return pass && run.finished && run.exitCode == 0 && held; }
    bool falseFailure() const { return reportedFailure() && held; }
    bool falseSuccess() const { return pass && !held; }
};

// Writes ITEMS into module number MODULE (from 1) of EMULATOR, whose MAC is
// MAC, by CLI_PROGRAM in PC_NAMESPACE, then asks the emulator what the
// module stores. The program is killed after LIMIT_MS or when STOP holds.
LabWrite writeInPc(const QString& pcNamespace, const QString& cliProgram, SimProcess& emulator,
                   int module, const QString& mac, const NetworkItems& items, int limitMs,
                   const std::function<bool()>& stop = {});

} // namespace rmt::test
