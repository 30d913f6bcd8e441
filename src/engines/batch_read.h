// The configuration records of many modules read by their MACs side by side,
// each read a ModuleRead in a lane of its own (BatchLanes), at most
// `parallel` at once: `read --all` and the window's saved settings.
#pragma once

#include "engines/batch_lanes.h"
#include "engines/module_read.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

namespace rmt {

class BatchRead : public QObject {
    Q_OBJECT
public:
    // `first`: a host of the caller's, bound already; the others bind a port
    // the system chooses. `waitMs`: how long each read asks.
    BatchRead(EngineHost& first, const NetSettings& settings, int parallel,
              int waitMs = waits::kModuleRead);
    ~BatchRead() override;

    // Reads each module once: settled() tells each outcome as soon as it
    // is known, finished() follows the last. One batch runs once.
    void start(const QStringList& macs);
    // The reads under way and those not started end as interrupted (Ctrl+C).
    void stop();
    bool isFinished() const { return m_settled == m_outcomes.size(); }
    // One per MAC, in the order given.
    const std::vector<ModuleRecord>& outcomes() const { return m_outcomes; }

signals:
    void settled(std::size_t module, const rmt::ModuleRecord& outcome);
    void finished();

private:
    void startRead(std::size_t module, EngineHost& host);
    void settle(std::size_t module, const ModuleRecord& outcome);

    BatchLanes m_lanes; // one lane per MAC
    int m_waitMs;
    QStringList m_macs;
    std::vector<std::unique_ptr<ModuleRead>> m_reads; // by module, while under way
    std::vector<ModuleRecord> m_outcomes;
    std::vector<bool> m_done;
    std::size_t m_settled = 0;
};

} // namespace rmt
