#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/module_network.h"
#include "cli/module_search.h"
#include "engines/module_read.h"

#include <QSet>

namespace rmt {

namespace {

// The read of one module, waited for; Ctrl+C ends it.
ModuleRecord readModule(EngineHost& host, const QString& mac, int waitMs,
                        InterruptWatch& interrupt) {
    ModuleRead read(host.engines(), mac, waitMs);
    Completion done(interrupt, ExitStatus::Interrupted);
    QObject::connect(&read, &ModuleRead::finished, &done,
                     [&](const ModuleRecord& outcome) { done.finish(outcome.status); });
    read.start();
    done.wait();
    if (!read.isFinished())
        read.interrupt();
    return read.outcome();
}

// Every module the search finds, one record a line: what apply takes back.
ExitStatus readAll(EngineHost& host, int waitMs, Printer& printer, InterruptWatch& interrupt) {
    const SearchOutcome search = searchModules(host, interrupt);
    if (!search.problem.isEmpty()) {
        printer.complain(search.problem.toStdString());
        return interrupt.interrupted() ? ExitStatus::Interrupted : search.status;
    }
    if (search.found.empty()) {
        printer.complain("no module answered the search");
        return ExitStatus::Failed;
    }
    ExitStatus status = ExitStatus::Success;
    QSet<QString> read;
    const std::vector<ListedModule> listed = listedModules(search.found);
    for (const FoundDevice& device : search.found) {
        if (read.contains(device.mac))
            continue;
        read.insert(device.mac);
        if (const std::string twice = macAtTwoAddresses(listed, device.mac.toStdString());
            !twice.empty()) {
            printer.complain(twice + "; neither was read");
            status = ExitStatus::Failed;
            continue;
        }
        const ModuleRecord module = readModule(host, device.mac, waitMs, interrupt);
        if (module.status == ExitStatus::Interrupted)
            return ExitStatus::Interrupted;
        if (!module.record) {
            printer.complain(device.mac.toStdString() + ": " + module.problem);
            status = ExitStatus::Failed;
            continue;
        }
        printer.row(configRecord(*module.record));
    }
    return status;
}

} // namespace

ExitStatus runRead(const ReadCommand& command, Printer& printer, InterruptWatch& interrupt) {
    const ModuleNetwork network = openModuleNetwork(command.search, printer);
    if (!network.host)
        return ExitStatus::NetworkUnusable;
    // The read asks again every second, for as long as the command allows.
    const int waitMs = command.timeoutSeconds * 1000;
    if (command.all)
        return readAll(*network.host, waitMs, printer, interrupt);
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
        readModule(*network.host, QString::fromStdString(command.mac), waitMs, interrupt);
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
