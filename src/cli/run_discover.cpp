/*
 * Searches the network once and prints a row for each module found, in address order, with a
 * remark where an address or a MAC is shared. The search is over before the first row is printed,
 * since a row can refer to modules that answered later.
 */
#include "site/address_conflicts.h"
#include "cli/commands.h"
#include "cli/module_network.h"
#include "cli/module_search.h"
#include "cli/network_choice.h"

#include <algorithm>

namespace rmt {

ExitStatus runDiscover(const DiscoverCommand& command, Printer& printer,
                       InterruptWatch& interrupt) {
    const ModuleNetwork network = openModuleNetwork(command.search, printer);
    if (!network.host)
        return ExitStatus::NetworkUnusable;
    // Listed once the search is over: a module's row tells the others at its address.
    const SearchOutcome outcome = searchModules(*network.host, interrupt);
    std::vector<ListedModule> listed = listedModules(outcome.found);
    // The sort is stable, so modules at the same address keep the order in which they were listed.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const ListedModule& a, const ListedModule& b) {
                         return beforeInAddressOrder(a.ip, b.ip);
                     });
    // Both results are read with the index of the list, so they have to be built after the sort.
    const std::vector<std::vector<std::string>> shared = sameAddress(listed);
    const std::vector<std::vector<std::string>> sharedMac = sameMac(listed);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const QString ip = QString::fromStdString(listed[i].ip);
        const QString via = network.adapter.isEmpty() ? adapterFor(ip) : network.adapter;
        Record record = foundModuleRecord(listed[i].ip, listed[i].mac, via.toStdString());
        // In JSON the shared addresses and MACs become fields, so they must be added before the
        // row is printed; in plain text they follow it as notes.
        if (printer.json()) {
            if (!shared[i].empty())
                record.fields.push_back(sameAddressField(shared[i]));
            if (!sharedMac[i].empty())
                record.fields.push_back(sameMacField(sharedMac[i]));
            printer.row(record);
            continue;
        }
        printer.row(record);
        if (!shared[i].empty())
            printer.text(sameAddressNote(shared[i]));
        if (!sharedMac[i].empty())
            printer.text(sameMacNote(sharedMac[i]));
    }
    // Checked after the rows, so what was found before the problem is still shown.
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
