#include "engines/batch_lanes.h"

#include "engines/engine_parts.h"

#include <QHash>
#include <algorithm>

namespace rmt {

BatchLanes::BatchLanes(EngineHost& first, const NetSettings& settings, int parallel)
    : m_first(first), m_settings(settings), m_parallel(std::max(parallel, 1)) {
    m_settings.localPort = 0;
    m_idle.push_back(&m_first);
}

BatchLanes::~BatchLanes() {
    // Every frame of a finished item has been answered; those of one that
    // Ctrl+C ended get the one reply tick of the first host to leave.
    for (const auto& host : m_hosts)
        host->skipSettle();
}

void BatchLanes::start(std::size_t count, const KeyOf& keyOf, StartItem startItem, NoHost noHost) {
    m_startItem = std::move(startItem);
    m_noHost = std::move(noHost);
    m_laneOf.assign(count, nullptr);
    QHash<QString, Lane*> byKey;
    for (std::size_t i = 0; i < count; ++i) {
        const QString key = keyOf(i);
        if (key.isEmpty())
            continue;
        Lane*& lane = byKey[key];
        if (!lane)
            lane = m_lanes.emplace_back(std::make_unique<Lane>()).get();
        lane->items.push_back(i);
        m_laneOf[i] = lane;
    }
    startLanes();
}

EngineHost* BatchLanes::freeHost(std::string& problem) {
    if (!m_idle.empty()) {
        EngineHost* host = m_idle.back();
        m_idle.pop_back();
        return host;
    }
    auto host = std::make_unique<EngineHost>(m_first.net(), m_settings);
    // It has searched for nothing: its modules go where the first host saw them.
    host->engines().parts().followRoutesOf(m_first.engines().parts());
    if (!host->engines().parts().search.bindSearchSocket()) {
        problem = "no reply port of its own: " +
                  host->engines().parts().winsockudp().errorString().toStdString();
        host->skipSettle();
        return nullptr;
    }
    return m_hosts.emplace_back(std::move(host)).get();
}

void BatchLanes::startLanes() {
    while (m_running < m_parallel && m_nextLane < m_lanes.size()) {
        Lane& lane = *m_lanes[m_nextLane++];
        std::string problem;
        lane.host = freeHost(problem);
        if (!lane.host) {
            while (lane.next < lane.items.size())
                m_noHost(lane.items[lane.next++], problem);
            continue;
        }
        ++m_running;
        startNext(lane);
    }
}

void BatchLanes::startNext(Lane& lane) {
    if (lane.next == lane.items.size()) {
        m_idle.push_back(lane.host);
        lane.host = nullptr;
        --m_running;
        return startLanes();
    }
    m_startItem(lane.items[lane.next++], *lane.host);
}

void BatchLanes::next(std::size_t item) {
    if (Lane* lane = item < m_laneOf.size() ? m_laneOf[item] : nullptr; lane && lane->host)
        startNext(*lane);
}

std::vector<std::size_t> BatchLanes::takeWaiting() {
    std::vector<std::size_t> waiting;
    for (const auto& lane : m_lanes)
        for (; lane->next < lane->items.size(); ++lane->next)
            waiting.push_back(lane->items[lane->next]);
    m_nextLane = m_lanes.size();
    return waiting;
}

} // namespace rmt
