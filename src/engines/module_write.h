// One module written and verified on the engines: the items given, then
// Save, then the read-back; the outcome PASS or FAIL with the reason.
#pragma once

#include "site/exit_status.h"
#include "site/records.h"
#include "engines/engine_host.h"

#include <QObject>
#include <optional>
#include <string>

namespace rmt {

struct Verdict {
    ExitStatus status = ExitStatus::Success;
    std::string reason; // why it failed; empty on a pass
    // On a pass: the record the module sent back after Save.
    std::optional<ConfigBlock> readBack = {};
    bool pass() const { return status == ExitStatus::Success; }
    // Interrupted: Ctrl+C came before the write began.
    Result result() const {
        return pass()                              ? Result::Pass
               : status == ExitStatus::Interrupted ? Result::NotStarted
                                                   : Result::Fail;
    }
};

// One module's write as events on its host: start() sends the items, then
// Save, then the read-back, and finished() follows once with the verdict.
// The host runs this one write until the object is gone.
class ModuleWrite : public QObject {
    Q_OBJECT
public:
    ModuleWrite(EngineHost& host, QString mac, ItemSet items, QString address = {});
    ~ModuleWrite() override;
    void start();
    // Ends a write under way as failed with this reason (Ctrl+C).
    void abandon(std::string reason);
    bool isFinished() const { return m_finished; }
    const Verdict& verdict() const { return m_verdict; }

signals:
    // Item `number` of `count` (Save included) went out; `tryNumber` 1 the first time.
    void stepSent(int number, int count, rmt::ConfigItem item, int tryNumber);
    // The module acknowledged Save: its settings are being read back.
    void verifying();
    void finished(const rmt::Verdict& verdict);

private:
    void fail(std::string reason);
    void pass(std::optional<ConfigBlock> readBack);
    EngineHost& m_host;
    QString m_mac;
    ItemSet m_items;
    QString m_address;
    Verdict m_verdict{ExitStatus::Failed, {}};
    bool m_finished = false;
};

// The reason a write stopped, in the words of its options.
std::string stopReason(const WriteStop& why);

} // namespace rmt
