// The modules of a batch written side by side. Modules at different
// current addresses are written at once, each on a host of its own bound to
// a reply port of its own, so a reply is told apart by the socket it reaches
// and by its sender; modules that share a current address go one after
// another on one host. Each write is a ModuleWrite with all its checks. The
// batch runs on the event loop: it reports by signals, and whoever started it
// waits for finished() (the command line) or goes on (the window).
#pragma once

#include "engines/batch_lanes.h"
#include "engines/engine_host.h"
#include "engines/module_write.h"

#include <QObject>
#include <memory>
#include <vector>

namespace rmt {

// A module of the batch: 64 bytes, its MAC in six, so that a file of many
// modules is held once, in the batch.
struct BatchModule {
    PackedMac mac;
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

    // Starts writing every module: settled() tells each verdict as soon as
    // it is known, finished() follows the last. A module with no address
    // (it answered neither the search nor a read by its MAC) fails at once.
    // One batch runs once.
    void start(std::vector<BatchModule> modules);
    // No module starts any more: those not begun end as not started, the
    // writes under way go on to their verdict (the first Ctrl+C).
    void stop();
    // The same, and the writes under way end at once, each told by how far
    // it got (stoppedVerdict(); a second Ctrl+C).
    void stopNow();
    bool isFinished() const { return m_settled == m_modules.size(); }
    // Module `module` as start() took it.
    const BatchModule& module(std::size_t module) const { return m_modules[module]; }

signals:
    // Module `module` of the batch: item `number` of `count` went out.
    void stepSent(std::size_t module, int number, int count, rmt::ConfigItem item, int tryNumber);
    // Module `module` acknowledged Save: its settings are being read back.
    void verifying(std::size_t module);
    void settled(std::size_t module, const rmt::Verdict& verdict);
    void finished();

private:
    void startWrite(std::size_t module, EngineHost& host);
    void settle(std::size_t module, const Verdict& verdict);

    BatchLanes m_lanes;                                 // one lane per current address
    std::vector<std::unique_ptr<ModuleWrite>> m_writes; // by module, while under way
    std::vector<BatchModule> m_modules;
    std::vector<bool> m_done;
    std::size_t m_settled = 0;
};

// The verdict of a module that stop() kept from its turn.
Verdict notStartedVerdict();

} // namespace rmt
