#include "engines/module_read.h"

#include "cli/completion.h"

namespace rmt {

ModuleRecord readModule(EngineHost& host, const QString& mac, InterruptWatch& interrupt) {
    Engines& engines = host.engines();
    host.setTarget(mac);
    engines.channel.prepareUdp();

    ModuleRecord outcome;
    Completion done(interrupt, ExitStatus::Interrupted);
    QObject context;
    QObject::connect(&engines.read, &ConfigRead::recordArrived, &context,
                     [&](const ConfigBlock& block) {
                         outcome.record = block;
                         done.finish(ExitStatus::Success);
                     });
    QObject::connect(
        &engines.read, &ConfigRead::recordTooShort, &context, [&](const QString& text) {
            outcome.problem = "the module's record is too short: " + text.toStdString();
            done.finish(ExitStatus::Failed);
        });
    QObject::connect(&engines.read, &ConfigRead::noAnswer, &context, [&] {
        outcome.problem = "no configuration record from " + mac.toStdString() + " in " +
                          std::to_string(host.settings().times.recordWait / 1000) + " s";
        done.finish(ExitStatus::Failed);
    });
    if (!engines.read.readConfig()) {
        outcome.status = ExitStatus::NetworkUnusable;
        outcome.problem = "the read request could not be sent to " +
                          host.settings().broadcastAddress.toStdString();
        return outcome;
    }
    outcome.status = done.wait();
    if (outcome.status == ExitStatus::Interrupted)
        outcome.problem = "interrupted";
    engines.exchange.cancel();
    return outcome;
}

} // namespace rmt
