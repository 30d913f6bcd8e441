#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/module_network.h"
#include "cli/module_search.h"
#include "engines/module_read.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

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
// The records of read --all in the order of the modules' addresses, as
// rows, or each as fields (a blank line between) with --fields.
void printAll(std::vector<std::pair<QString, Record>> records, bool fields, Printer& printer) {
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return beforeInAddressOrder(a.first.toStdString(), b.first.toStdString());
    });
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!fields || printer.json()) {
            printer.row(records[i].second);
            continue;
        }
        if (i > 0)
            printer.text("\n");
        printer.fields(records[i].second);
    }
}

ExitStatus readAll(EngineHost& host, int waitMs, bool fields, Printer& printer,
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
    ExitStatus status = ExitStatus::Success;
    std::vector<std::pair<QString, Record>> records; // each with the address it answered from
    QSet<QString> read;
    for (const FoundDevice& device : search.found) {
        if (read.contains(device.mac))
            continue;
        read.insert(device.mac);
        const ModuleRecord module = readModule(host, device.mac, waitMs, interrupt);
        if (module.status == ExitStatus::Interrupted) {
            printAll(std::move(records), fields, printer);
            return ExitStatus::Interrupted;
        }
        if (!module.record) {
            printer.complain(device.mac.toStdString() + ": " + module.problem);
            status = ExitStatus::Failed;
            continue;
        }
        records.emplace_back(device.ip, configRecord(*module.record));
    }
    printAll(std::move(records), fields, printer);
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
        return readAll(*network.host, waitMs, command.fields, printer, interrupt);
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
