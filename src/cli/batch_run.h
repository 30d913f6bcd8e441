// A batch written while the command waits for it: the verdicts told in the
// modules' order, a signal winding it up and a second one stopping it.
#pragma once

#include "cli/interrupt_watch.h"
#include "engines/batch_write.h"

#include <functional>

namespace rmt {

// `onVerdict` hears each module and its verdict in the modules' order, as soon
// as it and all before it are known; only the verdicts that wait for an
// earlier one are kept. After a signal (Ctrl+C, SIGTERM, SIGHUP) no module
// starts and the writes under way go on to their verdict; after a second
// they end at once, each told by how far it got. A signal before the batch
// starts none.
void runBatch(
    BatchWrite& batch, std::vector<BatchModule> modules, InterruptWatch& interrupt,
    const std::function<void(std::size_t, const BatchModule&, const Verdict&)>& onVerdict);

} // namespace rmt
