// One module's read by its MAC waited for, as read and apply --dry-run
// --search run it.
#pragma once

#include "cli/interrupt_watch.h"
#include "engines/engine_host.h"
#include "engines/module_read.h"

namespace rmt {

// waitMs: how long the read asks again; Ctrl+C ends it as interrupted. The
// reply port must be bound already.
ModuleRecord readAndWait(EngineHost& host, const QString& mac, InterruptWatch& interrupt,
                         int waitMs = waits::kModuleRead);

} // namespace rmt
