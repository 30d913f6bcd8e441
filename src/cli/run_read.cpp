#include "cli/commands.h"
#include "cli/module_search.h"
#include "cli/network_choice.h"

namespace rmt {

ExitStatus runRead(const ReadCommand& command, Printer& printer, InterruptWatch& interrupt) {
    const NetworkChoice network = chooseNetwork(command.search);
    if (!network.problem.isEmpty()) {
        printer.complain(network.problem.toStdString());
        return ExitStatus::NetworkUnusable;
    }
    // The read asks again every second, for as long as the command allows.
    NetSettings settings = network.settings;
    settings.times.recordWait = command.timeoutSeconds * 1000;
    EngineHost host(settings);
    Engines& engines = host.engines();
    if (const QString problem = bindReplyPort(host); !problem.isEmpty()) {
        printer.complain(problem.toStdString());
        return ExitStatus::NetworkUnusable;
    }
    const QString mac = QString::fromStdString(command.mac);
    host.setTarget(mac);
    engines.channel.prepareUdp();

    Completion done(interrupt, ExitStatus::Failed);
    QObject context;
    QObject::connect(&engines.read, &ConfigRead::recordArrived, &context,
                     [&](const ConfigBlock& block) {
                         if (command.fields || printer.json())
                             printer.fields(configRecord(block));
                         else
                             printer.text(windowLines(block));
                         done.finish(ExitStatus::Success);
                     });
    QObject::connect(
        &engines.read, &ConfigRead::recordTooShort, &context, [&](const QString& text) {
            printer.complain("the module's record is too short: " + text.toStdString());
            done.finish(ExitStatus::Failed);
        });
    QObject::connect(&engines.read, &ConfigRead::noAnswer, &context, [&] {
        printer.complain("no configuration record from " + command.mac + " in " +
                         std::to_string(command.timeoutSeconds) + " s");
        done.finish(ExitStatus::Failed);
    });
    if (!engines.read.readConfig()) {
        printer.complain("the read request could not be sent to " +
                         network.settings.broadcastAddress.toStdString());
        return ExitStatus::NetworkUnusable;
    }
    return done.wait();
}

} // namespace rmt
