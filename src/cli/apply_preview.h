// apply --dry-run --search: every module of the file searched for and read,
// each item's value now and the value it would be given printed; nothing
// is written.
#pragma once

#include "cli/interrupt_watch.h"
#include "cli/printer.h"
#include "engines/engine_host.h"
#include "site/apply_file.h"
#include "site/exit_status.h"

#include <vector>

namespace rmt {

struct FoundDevice;

// Fails when a module did not answer the search or its read.
ExitStatus previewApply(const ApplyFile& file, EngineHost& host,
                        const std::vector<FoundDevice>& found, Printer& printer,
                        InterruptWatch& interrupt);

} // namespace rmt
