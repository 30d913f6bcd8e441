// The lanes of a batch on the engines, shared by its writes and its reads:
// the items of one lane one after another on one host, the lanes side by
// side on hosts of their own, each bound to a reply port of its own.
#pragma once

#include "engines/engine_host.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rmt {

class BatchLanes {
public:
    // Starts `item` on `host`; whoever runs it calls next(item) once it is over.
    using StartItem = std::function<void(std::size_t item, EngineHost& host)>;
    // `item` cannot start: there is no host for its lane.
    using NoHost = std::function<void(std::size_t item, const std::string& problem)>;

    // `first`: a host of the caller's, bound already; it takes the first
    // lane. The others bind a port the system chooses, with `settings`.
    // `parallel`: the most lanes running at once (1: one item after another).
    BatchLanes(EngineHost& first, const NetSettings& settings, int parallel);
    ~BatchLanes();
    BatchLanes(const BatchLanes&) = delete;
    BatchLanes& operator=(const BatchLanes&) = delete;

    // keyOf(i) names the lane of item i of `count`: items with one key go one
    // after another, in order; an item with an empty key is in no lane.
    using KeyOf = std::function<QString(std::size_t item)>;
    void start(std::size_t count, const KeyOf& keyOf, StartItem startItem, NoHost noHost);
    // The item under way in its lane is over: the lane goes on.
    void next(std::size_t item);
    // The items not started yet, lane by lane; none of them starts after.
    std::vector<std::size_t> takeWaiting();

private:
    struct Lane {
        std::vector<std::size_t> items; // in the caller's order
        std::size_t next = 0;
        EngineHost* host = nullptr;
    };
    EngineHost* freeHost(std::string& problem);
    void startLanes();
    void startNext(Lane& lane);

    EngineHost& m_first;
    NetSettings m_settings;
    int m_parallel;
    StartItem m_startItem;
    NoHost m_noHost;
    std::vector<std::unique_ptr<EngineHost>> m_hosts; // made as more are needed
    std::vector<EngineHost*> m_idle;
    std::vector<std::unique_ptr<Lane>> m_lanes;
    std::vector<Lane*> m_laneOf; // by item
    std::size_t m_nextLane = 0;
    int m_running = 0;
};

} // namespace rmt
