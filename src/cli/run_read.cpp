#include "cli/commands.h"
#include "cli/module_search.h"
#include "cli/network_choice.h"

#include <QTimer>
#include <chrono>

namespace rmt {

ExitStatus runRead(const ReadCommand& command, Printer& printer, InterruptWatch& interrupt) {
    const NetworkChoice network = chooseNetwork(command.search);
    if (!network.problem.isEmpty()) {
        printer.complain(network.problem.toStdString());
        return ExitStatus::NetworkUnusable;
    }
    EngineHost host(network.settings);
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
        printer.complain("no configuration record came from " + command.mac);
        done.finish(ExitStatus::Failed);
    });
    // The command's own deadline around the engine's read: when it passes,
    // the engine stops waiting too.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &context, [&] {
        engines.shutDown();
        printer.complain("no configuration record from " + command.mac + " in " +
                         std::to_string(command.timeoutSeconds) + " s");
        done.finish(ExitStatus::Failed);
    });
    deadline.start(std::chrono::seconds(command.timeoutSeconds));
    if (!engines.read.readConfig()) {
        printer.complain("the read request could not be sent to " +
                         network.settings.broadcastAddress.toStdString());
        return ExitStatus::NetworkUnusable;
    }
    return done.wait();
}

} // namespace rmt
