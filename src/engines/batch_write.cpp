#include "engines/batch_write.h"

#include "engines/engine_parts.h"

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

void BatchWrite::start(std::vector<BatchModule> modules) {
    m_modules = std::move(modules);
    m_done.assign(m_modules.size(), false);
    QHash<QString, Lane*> byAddress;
    for (std::size_t i = 0; i < m_modules.size(); ++i) {
        const QString& address = m_modules[i].address;
        if (address.isEmpty()) {
            settle(i, {ExitStatus::Failed, "did not answer the search"});
            continue;
        }
        Lane*& lane = byAddress[address];
        if (!lane)
            lane = m_lanes.emplace_back(std::make_unique<Lane>()).get();
        lane->modules.push_back(i);
    }
    startLanes();
    if (m_modules.empty())
        emit finished();
}

EngineHost* BatchWrite::freeHost(std::string& problem) {
    if (!m_idle.empty()) {
        EngineHost* host = m_idle.back();
        m_idle.pop_back();
        return host;
    }
    auto host = std::make_unique<EngineHost>(m_first.net(), m_settings);
    if (!host->engines().parts().search.bindSearchSocket()) {
        problem = "no reply port of its own: " +
                  host->engines().parts().winsockudp().errorString().toStdString();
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
    const BatchModule& module = m_modules[i];
    lane.write = std::make_unique<ModuleWrite>(
        lane.host->engines(), ConfirmedWrite{{module.mac, module.address}, module.items});
    connect(lane.write.get(), &ModuleWrite::stepSent, this,
            [this, i](int number, int count, ConfigItem item, int tryNumber) {
                emit stepSent(i, number, count, item, tryNumber);
            });
    connect(lane.write.get(), &ModuleWrite::verifying, this, [this, i] { emit verifying(i); });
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
    if (m_done[module])
        return;
    m_done[module] = true;
    ++m_settled;
    emit settled(module, verdict);
    if (isFinished())
        emit finished();
}

void BatchWrite::stop(const std::string& reason) {
    stopStarting();
    for (const auto& lane : m_lanes)
        if (lane->write)
            lane->write->abandon(reason);
}

void BatchWrite::stopStarting() {
    for (const auto& lane : m_lanes)
        for (; lane->next < lane->modules.size(); ++lane->next)
            settle(lane->modules[lane->next], notStartedVerdict());
    m_nextLane = m_lanes.size();
}

} // namespace rmt
