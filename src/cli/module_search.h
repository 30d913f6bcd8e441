// One search window on the engines: the search request broadcast from the
// bound local port, each module that answers handed on as it answers.
#pragma once

#include "cli/completion.h"
#include "engines/qt_engine_host.h"
#include "site/address_conflicts.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace rmt {

struct SearchOutcome {
    ExitStatus status = ExitStatus::Success;
    QString problem; // why the search could not run or was cut short
    std::vector<FoundDevice> found;
};

// Binds the local port for the replies, as every configuration exchange
// needs it; the problem when another program holds it.
QString bindReplyPort(EngineHost& host);

// The modules found, as the conflict checks take them.
std::vector<ListedModule> listedModules(const std::vector<FoundDevice>& found);

// The list is for configuration; the reply port is bound afresh. With
// `awaitedMacs` the search ends soon after the last of them answered.
SearchOutcome searchModules(EngineHost& host, InterruptWatch& interrupt,
                            const std::function<void(const FoundDevice&)>& onFound = {},
                            std::vector<PackedMac> awaitedMacs = {});

// The modules with these MACs that the search did not list, asked for by a
// read request to each MAC on the search's broadcasts (ModuleLocate); those
// that answered, as the search would have listed them. Ctrl+C ends it.
std::vector<FoundDevice> askByMac(EngineHost& host, std::vector<PackedMac> macs,
                                  InterruptWatch& interrupt);

} // namespace rmt
