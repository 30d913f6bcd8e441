// The opening of every command that talks to the modules by UDP (discover,
// read, write, apply): the network its search options choose, an engine
// host on it, and the local port for the replies bound.
#pragma once

#include "cli/invocation.h"
#include "cli/printer.h"
#include "engines/qt_engine_host.h"
#include "site/exit_status.h"

#include <functional>
#include <memory>

namespace rmt {

struct ModuleNetwork {
    QString adapter;                  // the adapter named, empty when none was
    std::unique_ptr<QtEngineHost> host; // null when the network cannot be used
};

// `adjust` changes the chosen settings before the host is made (the read's
// write's reader port). When the adapter or the reply
// port cannot be had, the printer is told why and there is no host: the
// command ends with ExitStatus::NetworkUnusable.
ModuleNetwork openModuleNetwork(const SearchOptions& options, Printer& printer,
                                const std::function<void(NetSettings&)>& adjust = {});

} // namespace rmt
