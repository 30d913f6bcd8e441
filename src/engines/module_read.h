// One module's configuration record read on the engines, by its MAC over
// UDP, asked again every second until the host's record wait is over.
#pragma once

#include "cli/qt_engine_host.h"
#include "site/exit_status.h"
#include "cli/interrupt_watch.h"

#include <optional>
#include <string>

namespace rmt {

struct ModuleRecord {
    ExitStatus status = ExitStatus::Success;
    std::optional<ConfigBlock> record;
    std::string problem; // why there is no record
};

// The reply port must be bound already.
ModuleRecord readModule(EngineHost& host, const QString& mac, InterruptWatch& interrupt);

} // namespace rmt
