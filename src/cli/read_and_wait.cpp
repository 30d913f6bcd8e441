/*
 * Runs one ModuleRead until it finishes or the user interrupts, and returns its outcome.
 */
#include "cli/read_and_wait.h"

#include "cli/completion.h"

namespace rmt {

ModuleRecord readAndWait(EngineHost& host, const QString& mac, InterruptWatch& interrupt,
                         int waitMs) {
    ModuleRead read(host.engines(), mac, waitMs);
    Completion done(interrupt, ExitStatus::Interrupted);
    QObject::connect(&read, &ModuleRead::finished, &done,
                     [&](const ModuleRecord& outcome) { done.finish(outcome.status); });
    read.start();
    done.wait();
    // The wait can end with the read still open; it is then closed as interrupted before its
    // outcome is taken.
    if (!read.isFinished())
        read.interrupt();
    return read.outcome();
}

} // namespace rmt
