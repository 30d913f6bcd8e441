// One module written and verified on the engines: the items given, then
// Save, then the read-back; the outcome PASS or FAIL with the reason.
#pragma once

#include "cli/completion.h"
#include "cli/engine_host.h"

#include <string>

namespace rmt {

struct Verdict {
    ExitStatus status = ExitStatus::Success;
    std::string reason; // why it failed; empty on a pass
    bool pass() const { return status == ExitStatus::Success; }
};

// Over the transport the session is set to: by MAC over UDP, or on the
// connected Winsock1 over TCP. The reply port must be bound already.
// `address`: where the module answered the search; empty when it was not
// searched for (the first acknowledgement tells).
Verdict writeAndVerify(EngineHost& host, const QString& mac, const ItemSet& items,
                       InterruptWatch& interrupt, const QString& address = {});

// The reason a write stopped, in the words of its options.
std::string stopReason(const WriteStop& why);

} // namespace rmt
