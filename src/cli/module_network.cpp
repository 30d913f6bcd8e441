/*
 * Turns search options into a ready engine host in three steps, each resting on the one before:
 * choose the network, make the host from its settings, bind the reply port.
 */
#include "cli/module_network.h"

#include "cli/module_search.h"
#include "cli/network_choice.h"

namespace rmt {

ModuleNetwork openModuleNetwork(const SearchOptions& options, Printer& printer,
                                const std::function<void(NetSettings&)>& adjust) {
    NetworkChoice choice = chooseNetwork(options);
    if (!choice.problem.isEmpty()) {
        printer.complain(choice.problem.toStdString());
        return {choice.adapter, nullptr};
    }
    // The host is built from these settings, so the caller's changes have to come first.
    if (adjust)
        adjust(choice.settings);
    auto host = std::make_unique<QtEngineHost>(choice.settings);
    if (const QString problem = bindReplyPort(*host); !problem.isEmpty()) {
        printer.complain(problem.toStdString());
        return {choice.adapter, nullptr};
    }
    return {choice.adapter, std::move(host)};
}

} // namespace rmt
