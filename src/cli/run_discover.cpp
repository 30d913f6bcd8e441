#include "cli/commands.h"
#include "cli/module_search.h"
#include "cli/network_choice.h"

namespace rmt {

ExitStatus runDiscover(const DiscoverCommand& command, Printer& printer,
                       InterruptWatch& interrupt) {
    const NetworkChoice network = chooseNetwork(command.search);
    if (!network.problem.isEmpty()) {
        printer.complain(network.problem.toStdString());
        return ExitStatus::NetworkUnusable;
    }
    EngineHost host(network.settings);
    const SearchOutcome outcome = searchModules(host, interrupt, [&](const FoundDevice& device) {
        const QString via = network.adapter.isEmpty() ? adapterFor(device.ip) : network.adapter;
        printer.row(foundModuleRecord(device.ip.toStdString(), device.mac.toStdString(),
                                      via.toStdString()));
    });
    if (!outcome.problem.isEmpty()) {
        printer.complain(outcome.problem.toStdString());
        return outcome.status;
    }
    if (outcome.found.empty()) {
        printer.complain("no module answered the search");
        return ExitStatus::Failed;
    }
    return ExitStatus::Success;
}

} // namespace rmt
