#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/engine_host.h"
#include "cli/network_choice.h"

#include <memory>
#include <vector>

namespace rmt {

namespace {

// The hosts first..last cut into `parts` runs of neighbours, one per probe at once.
std::vector<std::pair<int, int>> hostRuns(int first, int last, int parts) {
    std::vector<std::pair<int, int>> runs;
    const int hosts = last - first + 1;
    parts = std::min(parts, hosts);
    for (int k = 0, start = first; k < parts; ++k) {
        const int size = hosts / parts + (k < hosts % parts ? 1 : 0);
        runs.emplace_back(start, start + size - 1);
        start += size;
    }
    return runs;
}

} // namespace

ExitStatus runSweep(const SweepCommand& command, Printer& printer, InterruptWatch& interrupt) {
    const QString network = QString::fromStdString(command.network);
    Completion done(interrupt, ExitStatus::Failed);
    std::vector<std::unique_ptr<EngineHost>> hosts;
    int running = 0;
    int found = 0;
    QObject context;
    for (const auto& [first, last] :
         hostRuns(command.firstHost, command.lastHost, command.parallel)) {
        auto host = std::make_unique<EngineHost>(readerSettings(command.readerPort));
        host->setSweep({network, static_cast<std::int16_t>(first), command.hostTimeMs, {}});
        AddressSweep& sweep = host->engines().sweep;
        const QString lastAddress = QStringLiteral("%1.%2").arg(network).arg(last);
        // The engine sweeps to the end of the network; its run ends at `last`.
        QObject::connect(&sweep, &AddressSweep::probing, &context,
                         [&sweep, lastAddress](const QString& address) {
                             if (address == lastAddress)
                                 sweep.toggle();
                         });
        QObject::connect(&sweep, &AddressSweep::hostFound, &context,
                         [&](int, const QString& address) {
                             ++found;
                             printer.row(sweepHostRecord(address.toStdString()));
                         });
        QObject::connect(&sweep, &AddressSweep::completed, &context, [&] {
            if (--running == 0)
                done.finish(ExitStatus::Success);
        });
        QObject::connect(&sweep, &AddressSweep::refused, &context, [&](const QString& problem) {
            printer.complain(problem.toStdString());
            done.finish(ExitStatus::BadUsage);
        });
        hosts.push_back(std::move(host));
    }
    for (auto& host : hosts) {
        AddressSweep& sweep = host->engines().sweep;
        if (const QString problem = sweep.toggle(); !problem.isEmpty()) {
            printer.complain(problem.toStdString());
            return ExitStatus::BadUsage;
        }
        ++running;
        sweep.search();
    }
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
