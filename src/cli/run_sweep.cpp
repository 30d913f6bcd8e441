#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/qt_engine_host.h"
#include "cli/network_choice.h"
#include "cli/progress_line.h"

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
    ProgressLine progress(stderr, command.quiet);
    QObject context;
    QObject::connect(&sweep, &AddressSweep::hostFound, &context, [&](int, const QString& address) {
        ++found;
        progress.clear();
        printer.row(sweepHostRecord(address.toStdString()));
    });
    QObject::connect(&sweep, &AddressSweep::progressed, &context, [&](const SweepProgress& now) {
        progress.show(sweepProgressText(now.done, now.toProbe, now.found));
    });
    QObject::connect(&sweep, &AddressSweep::completed, &context, [&] {
        // The last host may end by its time-out, which tells no progress.
        const int hosts = command.lastHost - command.firstHost + 1;
        progress.show(sweepProgressText(hosts, hosts, found));
        done.finish(ExitStatus::Success);
    });
    QObject::connect(&sweep, &AddressSweep::refused, &context, [&](const QString& problem) {
        progress.clear();
        printer.complain(problem.toStdString());
        done.finish(ExitStatus::BadUsage);
    });
    if (const QString problem = sweep.toggle(); !problem.isEmpty()) {
        printer.complain(problem.toStdString());
        return ExitStatus::BadUsage;
    }
    sweep.search();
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
