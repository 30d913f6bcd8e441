#include "cli/write_and_verify.h"

#include "cli/completion.h"

namespace rmt {

Verdict writeAndVerify(EngineHost& host, const QString& mac, const ItemSet& items,
                       InterruptWatch& interrupt, const QString& address) {
    ModuleWrite write(host.engines(), {{mac, address}, items});
    Completion done(interrupt, ExitStatus::Failed);
    QObject::connect(&write, &ModuleWrite::finished, &done,
                     [&](const Verdict& verdict) { done.finish(verdict.status); });
    write.start();
    done.wait();
    if (!write.isFinished())
        write.stop();
    return write.verdict();
}

} // namespace rmt
