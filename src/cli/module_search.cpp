/*
 * Runs a search, or a round of requests by MAC, on the engines and holds the caller until it ends.
 * Engine signals fill local results while a Completion waits; the search's end, a failure or an
 * interrupt releases it. The helpers above the two calls bind the reply port and word the problem
 * when that fails.
 */
#include "cli/module_search.h"

#include "engines/module_locate.h"

namespace rmt {

namespace {
QString portProblem(EngineHost& host) {
    return QStringLiteral("the UDP port %1 cannot be had: another program holds it")
        .arg(host.settings().localPort);
}
} // namespace

QString bindReplyPort(EngineHost& host) {
    return host.engines().bindReplyPort() ? QString() : portProblem(host);
}

std::vector<ListedModule> listedModules(const std::vector<FoundDevice>& found) {
    std::vector<ListedModule> listed;
    for (const FoundDevice& device : found)
        listed.push_back({device.ip.toStdString(), device.mac.toStdString()});
    return listed;
}

SearchOutcome searchModules(EngineHost& host, InterruptWatch& interrupt,
                            const std::function<void(const FoundDevice&)>& onFound,
                            std::vector<PackedMac> awaitedMacs) {
    Engines& engines = host.engines();
    SearchOutcome outcome;
    Completion done(interrupt, ExitStatus::Failed);
    // Receiver of the connections below. Declared after `outcome` and `done`, it is destroyed
    // before them, so the lambdas are disconnected while the locals they refer to still exist.
    QObject context;
    QObject::connect(&engines, &Engines::deviceFound, &context, [&](const FoundDevice& device) {
        outcome.found.push_back(device);
        if (onFound)
            onFound(device);
    });
    QObject::connect(&engines, &Engines::searchEnded, &context,
                     [&] { done.finish(ExitStatus::Success); });
    // A full device list ends the search as a success, just as the end of its window does: the
    // modules found so far stand.
    QObject::connect(&engines, &Engines::deviceCountFull, &context,
                     [&] { done.finish(ExitStatus::Success); });
    QObject::connect(&engines, &Engines::searchSocketFailed, &context, [&] {
        outcome.problem = QStringLiteral("the UDP socket failed during the search");
        done.finish(ExitStatus::NetworkUnusable);
    });
    // A run waits for no repeats: only a module not listed yet moves the end.
    switch (engines.startSearch(ListUse::Configuration, std::nullopt, std::move(awaitedMacs),
                                SearchWindow::NewRows)) {
    case SearchStart::Started:
        break;
    case SearchStart::PortInUse:
        return {ExitStatus::NetworkUnusable, portProblem(host), {}};
    case SearchStart::NotSent:
        outcome.problem = host.settings().everyAdapter
                              ? QStringLiteral("the search request could not be sent on any "
                                               "adapter")
                              : QStringLiteral("the search request could not be sent to %1")
                                    .arg(host.settings().broadcastAddress);
        outcome.status = ExitStatus::NetworkUnusable;
        return outcome;
    }
    outcome.status = done.wait();
    // No handler above finishes with Failed, so here it is the status `done` was made with,
    // meaning an interrupt. A socket failure has its own status and keeps its own text. The
    // modules found before the interrupt stay in the outcome.
    if (outcome.status == ExitStatus::Failed) {
        engines.abandonSearch();
        outcome.problem = QStringLiteral("interrupted");
    }
    return outcome;
}

std::vector<FoundDevice> askByMac(EngineHost& host, std::vector<PackedMac> macs,
                                  InterruptWatch& interrupt) {
    ModuleLocate locate(host.engines(), std::move(macs));
    Completion done(interrupt, ExitStatus::Interrupted);
    // Connected before start(), so that an end reported from within start() is not missed.
    QObject::connect(&locate, &ModuleLocate::finished, &done,
                     [&] { done.finish(ExitStatus::Success); });
    locate.start();
    done.wait();
    // The status of the wait is not looked at: finished or interrupted, the asking stops here and
    // the modules that answered so far are returned.
    locate.stop();
    return locate.found();
}

} // namespace rmt
