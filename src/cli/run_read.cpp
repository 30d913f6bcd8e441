#include "cli/commands.h"
#include "cli/module_network.h"
#include "cli/module_search.h"
#include "cli/read_and_wait.h"
#include "engines/batch_read.h"

#include <QEventLoop>
#include <QSet>

#include <algorithm>
#include <vector>

namespace rmt {

namespace {

// One record of read --all: a row, or its fields (a blank line before every
// record but the first) with --fields.
void printRecord(const Record& record, bool fields, bool first, Printer& printer) {
    if (!fields || printer.json())
        return printer.row(record);
    if (!first)
        printer.text("\n");
    printer.fields(record);
}

// Every module the search finds, one record a line in address order: what
// apply takes back. The reads run side by side; each record is printed once
// every module before it in that order has been told.
ExitStatus readAll(EngineHost& host, const ReadCommand& command, Printer& printer,
                   InterruptWatch& interrupt) {
    const SearchOutcome search = searchModules(host, interrupt);
    if (!search.problem.isEmpty()) {
        printer.complain(search.problem.toStdString());
        return interrupt.interrupted() ? ExitStatus::Interrupted : search.status;
    }
    if (search.found.empty()) {
        printer.complain("no module answered the search");
        return ExitStatus::Failed;
    }
    std::vector<FoundDevice> found = search.found;
    std::stable_sort(found.begin(), found.end(), [](const FoundDevice& a, const FoundDevice& b) {
        return beforeInAddressOrder(a.ip.toStdString(), b.ip.toStdString());
    });
    ExitStatus status = ExitStatus::Success;
    const std::vector<ListedModule> listed = listedModules(search.found);
    QStringList macs;
    QSet<QString> refused;
    for (const FoundDevice& device : found) {
        if (macs.contains(device.mac) || refused.contains(device.mac))
            continue;
        // A read by MAC takes the first record that comes: with two modules
        // on the MAC, which one it shows is chance.
        if (const std::string twice = macAtTwoAddresses(listed, device.mac.toStdString());
            !twice.empty()) {
            refused.insert(device.mac);
            printer.complain(twice + "; neither was read");
            status = ExitStatus::Failed;
            continue;
        }
        macs << device.mac;
    }

    BatchRead batch(host, host.settings(), command.parallel, command.timeoutSeconds * 1000);
    std::vector<bool> settled(std::size_t(macs.size()), false);
    std::size_t told = 0, printed = 0;
    QEventLoop loop;
    QObject context;
    QObject::connect(&batch, &BatchRead::settled, &context, [&](std::size_t module) {
        settled[module] = true;
        for (; told < settled.size() && settled[told]; ++told) {
            const ModuleRecord& outcome = batch.outcomes()[told];
            if (outcome.status == ExitStatus::Interrupted)
                continue;
            if (outcome.record) {
                printRecord(configRecord(*outcome.record), command.fields, printed++ == 0, printer);
                continue;
            }
            printer.complain(macs[qsizetype(told)].toStdString() + ": " + outcome.problem);
            status = ExitStatus::Failed;
        }
    });
    QObject::connect(&batch, &BatchRead::finished, &loop, &QEventLoop::quit);
    QObject::connect(&interrupt, &InterruptWatch::interrupt, &context, [&batch] { batch.stop(); });
    batch.start(macs);
    if (!batch.isFinished())
        loop.exec();
    return interrupt.interrupted() ? ExitStatus::Interrupted : status;
}

} // namespace

ExitStatus runRead(const ReadCommand& command, Printer& printer, InterruptWatch& interrupt) {
    const ModuleNetwork network = openModuleNetwork(command.search, printer);
    if (!network.host)
        return ExitStatus::NetworkUnusable;
    // The read asks again every second, for as long as the command allows.
    const int waitMs = command.timeoutSeconds * 1000;
    if (command.all)
        return readAll(*network.host, command, printer, interrupt);
    // A read by MAC takes the first record that comes: with two modules on the
    // MAC, which one it shows is chance. The search tells them apart.
    const SearchOutcome search = searchModules(*network.host, interrupt);
    if (!search.problem.isEmpty()) {
        printer.complain(search.problem.toStdString());
        return interrupt.interrupted() ? ExitStatus::Interrupted : search.status;
    }
    if (const std::string twice = macAtTwoAddresses(listedModules(search.found), command.mac);
        !twice.empty()) {
        printer.complain(twice + "; nothing was read");
        return ExitStatus::BadUsage;
    }
    const ModuleRecord module =
        readAndWait(*network.host, QString::fromStdString(command.mac), interrupt, waitMs);
    if (!module.record) {
        printer.complain(module.problem);
        return module.status;
    }
    if (command.fields || printer.json())
        printer.fields(configRecord(*module.record));
    else
        printer.text(windowLines(*module.record));
    return ExitStatus::Success;
}

} // namespace rmt
