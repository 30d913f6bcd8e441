// One module's configuration record read on the engines, by its MAC over
// UDP, asked again (ten times at least, every second at most apart) until
// the host's record wait is over. A record counts only when it carries that
// MAC, wherever it comes from, and is taken as it comes, with no reply tick.
#pragma once

#include "engines/engines.h"
#include "protocol/module_values.h"
#include "site/exit_status.h"

#include <QObject>
#include <optional>
#include <string>

namespace rmt {

struct ModuleRecord {
    ExitStatus status = ExitStatus::Success;
    std::optional<ConfigBlock> record;
    std::string problem; // why there is no record
};

// One read as events on its engines: start() sends the request and finished()
// follows once with the outcome (at once when the request could not go out).
// The engines run this one read until the object is gone; their reply port
// must be bound already.
class ModuleRead : public QObject {
    Q_OBJECT
public:
    // waitMs: how long the read asks; a site's reads must not wait a minute
    // for one unplugged module, so not "Read Config"'s record wait.
    ModuleRead(Engines& engines, QString mac, int waitMs = waits::kModuleRead);
    ~ModuleRead() override;
    void start();
    // Ends a read under way as interrupted (Ctrl+C).
    void interrupt();
    bool isFinished() const { return m_finished; }
    const ModuleRecord& outcome() const { return m_outcome; }

signals:
    void finished(const rmt::ModuleRecord& outcome);

private:
    void finish(ModuleRecord outcome);
    Engines& m_engines;
    QString m_mac;
    int m_waitMs;
    ModuleRecord m_outcome{ExitStatus::Failed, std::nullopt, {}};
    bool m_finished = false;
};

} // namespace rmt
