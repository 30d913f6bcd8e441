// A batch written while the command waits for it: the verdicts told in the
// modules' order, Ctrl+C ending it.
#pragma once

#include "cli/interrupt_watch.h"
#include "engines/batch_write.h"

#include <functional>

namespace rmt {

// `onVerdict` hears each verdict in the modules' order, as soon as it and all
// before it are known. After Ctrl+C the writes under way end as interrupted
// and the others as not started; Ctrl+C before the batch starts none.
void runBatch(BatchWrite& batch, std::vector<BatchModule> modules, InterruptWatch& interrupt,
              const std::function<void(std::size_t, const Verdict&)>& onVerdict);

} // namespace rmt
