// One module written and verified on the engines: the items given, then
// Save, then the read-back; the outcome PASS or FAIL with the reason.
#pragma once

#include "cli/completion.h"
#include "cli/engine_host.h"
#include "cli/records.h"

#include <QObject>
#include <string>

namespace rmt {

struct Verdict {
    ExitStatus status = ExitStatus::Success;
    std::string reason; // why it failed; empty on a pass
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
    void finished(const rmt::Verdict& verdict);

private:
    void fail(std::string reason);
    void pass();
    EngineHost& m_host;
    QString m_mac;
    ItemSet m_items;
    QString m_address;
    Verdict m_verdict{ExitStatus::Failed, {}};
    bool m_finished = false;
};

// The same, waited for. Over the transport the session is set to: by MAC over UDP, or on the
// connected Winsock1 over TCP. The reply port must be bound already.
// `address`: where the module answered the search; empty when it was not
// searched for (the first acknowledgement tells).
Verdict writeAndVerify(EngineHost& host, const QString& mac, const ItemSet& items,
                       InterruptWatch& interrupt, const QString& address = {});

// The reason a write stopped, in the words of its options.
std::string stopReason(const WriteStop& why);

} // namespace rmt
