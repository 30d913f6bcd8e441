// One module's write and verification waited for, as `write` runs it.
#pragma once

#include "cli/interrupt_watch.h"
#include "engines/engine_host.h"
#include "engines/module_write.h"

namespace rmt {

// Over the transport the session is set to: by MAC over UDP, or on the
// connected Winsock1 over TCP. The reply port must be bound already.
// `address`: where the module answered the search; empty when it was not
// searched for (the first acknowledgement tells).
Verdict writeAndVerify(EngineHost& host, const QString& mac, const ItemSet& items,
                       InterruptWatch& interrupt, const QString& address = {});

} // namespace rmt
