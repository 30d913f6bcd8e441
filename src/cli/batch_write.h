// The modules of an apply file written side by side. Modules at different
// current addresses are written at once, each on a host of its own bound to
// a reply port of its own, so a reply is told apart by the socket it reaches
// and by its sender; modules that share a current address go one after
// another on one host. Each write is a ModuleWrite with all its checks.
#pragma once

#include "cli/engine_host.h"
#include "cli/interrupt_watch.h"
#include "cli/module_write.h"

#include <QEventLoop>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rmt {

struct BatchModule {
    QString mac;
    ItemSet items;
    QString address; // where it answered the search
};

class BatchWrite : public QObject {
    Q_OBJECT
public:
    // `first`: the host that searched, bound already; it takes the first
    // address. The others bind a port the system chooses, with `settings`.
    // `parallel`: the most modules in flight at once (1: one after another).
    BatchWrite(EngineHost& first, const NetSettings& settings, int parallel);
    ~BatchWrite() override;

    // Writes every module; `onVerdict` hears each verdict in the modules'
    // order, as soon as it and all before it are known. After Ctrl+C the
    // writes under way end as interrupted and the others as not started.
    void run(const std::vector<BatchModule>& modules, InterruptWatch& interrupt,
             const std::function<void(std::size_t, const Verdict&)>& onVerdict);

private:
    struct Lane; // the modules at one address, on one host while it runs
    EngineHost* freeHost(std::string& problem);
    void startNext(Lane& lane);
    void startLanes();
    void settle(std::size_t module, const Verdict& verdict);
    void stopAll();

    EngineHost& m_first;
    NetSettings m_settings;
    int m_parallel;
    std::vector<std::unique_ptr<EngineHost>> m_hosts; // made as more are needed
    std::vector<EngineHost*> m_idle;
    std::vector<std::unique_ptr<Lane>> m_lanes;
    std::size_t m_nextLane = 0;
    int m_running = 0;
    const std::vector<BatchModule>* m_modules = nullptr;
    std::vector<std::optional<Verdict>> m_verdicts;
    std::size_t m_told = 0;
    std::function<void(std::size_t, const Verdict&)> m_onVerdict;
    bool m_interrupted = false;
    QEventLoop* m_loop = nullptr;
};

// The verdict of a module that Ctrl+C kept from its turn.
Verdict notStartedVerdict();

} // namespace rmt
