#include "cli/batch_run.h"

#include <QEventLoop>
#include <optional>

namespace rmt {

void runBatch(BatchWrite& batch, std::vector<BatchModule> modules, InterruptWatch& interrupt,
              const std::function<void(std::size_t, const Verdict&)>& onVerdict) {
    if (interrupt.interrupted()) { // in the search: no module has been touched
        for (std::size_t i = 0; i < modules.size(); ++i)
            onVerdict(i, notStartedVerdict());
        return;
    }
    std::vector<std::optional<Verdict>> verdicts(modules.size());
    std::size_t told = 0;
    QEventLoop loop;
    QObject context;
    QObject::connect(&batch, &BatchWrite::settled, &context,
                     [&](std::size_t module, const Verdict& verdict) {
                         verdicts[module] = verdict;
                         for (; told < verdicts.size() && verdicts[told]; ++told)
                             onVerdict(told, *verdicts[told]);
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
