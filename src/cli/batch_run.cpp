#include "cli/batch_run.h"

#include <QEventLoop>
#include <map>

namespace rmt {

void runBatch(
    BatchWrite& batch, std::vector<BatchModule> modules, InterruptWatch& interrupt,
    const std::function<void(std::size_t, const BatchModule&, const Verdict&)>& onVerdict) {
    if (interrupt.interrupted()) { // in the search: no module has been touched
        for (std::size_t i = 0; i < modules.size(); ++i)
            onVerdict(i, modules[i], notStartedVerdict());
        return;
    }
    std::map<std::size_t, Verdict> waiting; // settled before an earlier module
    std::size_t told = 0;
    QEventLoop loop;
    QObject context;
    QObject::connect(&batch, &BatchWrite::settled, &context,
                     [&](std::size_t module, const Verdict& verdict) {
                         waiting.emplace(module, verdict);
                         while (!waiting.empty() && waiting.begin()->first == told) {
                             onVerdict(told, batch.module(told), waiting.begin()->second);
                             waiting.erase(waiting.begin());
                             ++told;
                         }
                     });
    QObject::connect(&batch, &BatchWrite::finished, &loop, &QEventLoop::quit);
    QObject::connect(&interrupt, &InterruptWatch::interrupt, &context, [&batch, &interrupt] {
        if (interrupt.signalCount() == 1)
            batch.stop();
        else
            batch.stopNow();
    });
    batch.start(std::move(modules));
    if (!batch.isFinished())
        loop.exec();
}

} // namespace rmt
