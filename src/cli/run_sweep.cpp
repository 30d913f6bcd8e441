#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/network_choice.h"
#include "cli/progress_line.h"
#include "engines/qt_engine_host.h"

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
    Engines& engines = host.engines();
    int found = 0;
    ProgressLine progress(stderr, command.quiet);
    QObject context;
    QObject::connect(&engines, &Engines::hostFound, &context, [&](int, const QString& address) {
        ++found;
        progress.clear();
        printer.row(sweepHostRecord(address.toStdString()));
    });
    QObject::connect(&engines, &Engines::sweepProgressed, &context, [&](const SweepProgress& now) {
        progress.show(sweepProgressText(now.done, now.toProbe, now.found));
    });
    QObject::connect(&engines, &Engines::sweepCompleted, &context, [&] {
        // The last host may end by its time-out, which tells no progress.
        const int hosts = command.lastHost - command.firstHost + 1;
        progress.show(sweepProgressText(hosts, hosts, found));
        done.finish(ExitStatus::Success);
    });
    QObject::connect(&engines, &Engines::sweepRefused, &context, [&](const QString& problem) {
        progress.clear();
        printer.complain(problem.toStdString());
        done.finish(ExitStatus::BadUsage);
    });
    if (const QString problem = engines.toggleSweep(); !problem.isEmpty()) {
        printer.complain(problem.toStdString());
        return ExitStatus::BadUsage;
    }
    engines.sweepSearch();
    const ExitStatus status = done.wait();
    progress.finish();
    if (status != ExitStatus::Success)
        return status;
    if (found == 0) {
        printer.complain("no host accepted a connection");
        return ExitStatus::Failed;
    }
    return ExitStatus::Success;
}

} // namespace rmt
