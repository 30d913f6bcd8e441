#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/qt_engine_host.h"
#include "cli/network_choice.h"


namespace rmt {

ExitStatus runSweep(const SweepCommand& command, Printer& printer, InterruptWatch& interrupt) {
    Completion done(interrupt, ExitStatus::Failed);
    QtEngineHost host(readerSettings(command.readerPort));
    host.setSweep({.network = QString::fromStdString(command.network),
                   .firstHost = static_cast<std::int16_t>(command.firstHost),
                   .lastHost = static_cast<std::int16_t>(command.lastHost),
                   .hostTimeMs = command.hostTimeMs,
                   .probesAtOnce = command.parallel,
                   .problem = {}});
    AddressSweep& sweep = host.engines().sweep;
    int found = 0;
    QObject context;
    QObject::connect(&sweep, &AddressSweep::hostFound, &context, [&](int, const QString& address) {
        ++found;
        printer.row(sweepHostRecord(address.toStdString()));
    });
    QObject::connect(&sweep, &AddressSweep::completed, &context,
                     [&] { done.finish(ExitStatus::Success); });
    QObject::connect(&sweep, &AddressSweep::refused, &context, [&](const QString& problem) {
        printer.complain(problem.toStdString());
        done.finish(ExitStatus::BadUsage);
    });
    if (const QString problem = sweep.toggle(); !problem.isEmpty()) {
        printer.complain(problem.toStdString());
        return ExitStatus::BadUsage;
    }
    sweep.search();
    const ExitStatus status = done.wait();
    if (status != ExitStatus::Success)
        return status;
    if (found == 0) {
        printer.complain("no host accepted a connection");
        return ExitStatus::Failed;
    }
    return ExitStatus::Success;
}

} // namespace rmt
