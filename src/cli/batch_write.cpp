#include "cli/batch_write.h"

#include "cli/module_search.h"

#include <QEventLoop>
#include <QHash>
#include <QTimer>

namespace rmt {

struct BatchWrite::Lane {
    std::vector<std::size_t> modules; // in file order
    std::size_t next = 0;
    EngineHost* host = nullptr;
    std::unique_ptr<ModuleWrite> write; // the one under way
};

Verdict notStartedVerdict() {
    return {ExitStatus::Interrupted, "interrupted before its turn"};
}

BatchWrite::BatchWrite(EngineHost& first, const NetSettings& settings, int parallel)
    : m_first(first), m_settings(settings), m_parallel(std::max(parallel, 1)) {
    m_settings.localPort = 0;
    m_idle.push_back(&m_first);
}

BatchWrite::~BatchWrite() {
    // Every frame of a finished write has been answered; those of one that
    // Ctrl+C ended get the one reply tick of the first host to leave.
    m_lanes.clear();
    for (const auto& host : m_hosts)
        host->skipSettle();
}

void BatchWrite::run(const std::vector<BatchModule>& modules, InterruptWatch& interrupt,
                     const std::function<void(std::size_t, const Verdict&)>& onVerdict) {
    m_modules = &modules;
    m_verdicts.assign(modules.size(), std::nullopt);
    m_onVerdict = onVerdict;
    if (interrupt.interrupted()) { // in the search: no module has been touched
        for (std::size_t i = 0; i < modules.size(); ++i)
            settle(i, notStartedVerdict());
        return;
    }
    QHash<QString, Lane*> byAddress;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const QString& address = modules[i].address;
        if (address.isEmpty()) {
            settle(i, {ExitStatus::Failed, "did not answer the search"});
            continue;
        }
        Lane*& lane = byAddress[address];
        if (!lane)
            lane = m_lanes.emplace_back(std::make_unique<Lane>()).get();
        lane->modules.push_back(i);
    }
    QEventLoop loop;
    m_loop = &loop;
    QObject context;
    connect(&interrupt, &InterruptWatch::interrupt, &context, [this] { stopAll(); });
    startLanes();
    if (m_told < modules.size())
        loop.exec();
    m_loop = nullptr;
}

EngineHost* BatchWrite::freeHost(std::string& problem) {
    if (!m_idle.empty()) {
        EngineHost* host = m_idle.back();
        m_idle.pop_back();
        return host;
    }
    auto host = std::make_unique<EngineHost>(m_settings);
    if (!bindReplyPort(*host).isEmpty()) {
        problem =
            "no reply port of its own: " + host->engines().winsockudp().errorString().toStdString();
        host->skipSettle();
        return nullptr;
    }
    return m_hosts.emplace_back(std::move(host)).get();
}

void BatchWrite::startLanes() {
    while (m_running < m_parallel && m_nextLane < m_lanes.size()) {
        Lane& lane = *m_lanes[m_nextLane++];
        std::string problem;
        lane.host = freeHost(problem);
        if (!lane.host) {
            for (; lane.next < lane.modules.size(); ++lane.next)
                settle(lane.modules[lane.next], {ExitStatus::Failed, problem});
            continue;
        }
        ++m_running;
        startNext(lane);
    }
}

void BatchWrite::startNext(Lane& lane) {
    if (lane.next == lane.modules.size()) {
        m_idle.push_back(lane.host);
        lane.host = nullptr;
        --m_running;
        return startLanes();
    }
    const std::size_t i = lane.modules[lane.next++];
    const BatchModule& module = (*m_modules)[i];
    lane.write =
        std::make_unique<ModuleWrite>(*lane.host, module.mac, module.items, module.address);
    // The write ends inside an engine's report: the host is led on once
    // that report is over.
    connect(lane.write.get(), &ModuleWrite::finished, this,
            [this, &lane, i](const Verdict& verdict) {
                QTimer::singleShot(0, this, [this, &lane, i, verdict] {
                    lane.write.reset();
                    settle(i, verdict);
                    startNext(lane);
                });
            });
    lane.write->start();
}

void BatchWrite::settle(std::size_t module, const Verdict& verdict) {
    m_verdicts[module] = verdict;
    for (; m_told < m_verdicts.size() && m_verdicts[m_told]; ++m_told)
        m_onVerdict(m_told, *m_verdicts[m_told]);
    if (m_told == m_verdicts.size() && m_loop)
        m_loop->quit();
}

void BatchWrite::stopAll() {
    for (std::size_t l = 0; l < m_lanes.size(); ++l) {
        Lane& lane = *m_lanes[l];
        for (; lane.next < lane.modules.size(); ++lane.next)
            settle(lane.modules[lane.next], notStartedVerdict());
        if (lane.write)
            lane.write->abandon("interrupted");
    }
    m_nextLane = m_lanes.size();
}

} // namespace rmt
