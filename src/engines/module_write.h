// One module written and verified on the engines, for every front end: the
// items confirmed, then Save, then the read-back; PASS or FAIL with the reason.
#pragma once

#include "config/answer_pace.h"
#include "config/write_order.h"
#include "engines/engines.h"
#include "site/codec_write_items.h"
#include "site/exit_status.h"
#include "site/records.h"

#include <QObject>
#include <optional>
#include <string>

namespace rmt {

struct Verdict {
    ExitStatus status = ExitStatus::Success;
    std::string reason; // why it failed; empty on a pass
    // On a pass: the record the module sent back after Save.
    std::optional<ConfigBlock> readBack = {};
    // The record the module sent before the first item, when it got so far.
    std::optional<ConfigBlock> before = {};
    // A write that a stop ended: how far it got (NotStarted, NotSaved,
    // SavedNotVerified); none for a write that ended on its own.
    std::optional<Result> stopped = {};
    bool pass() const { return status == ExitStatus::Success; }
    // Interrupted: Ctrl+C came before the write began.
    Result result() const {
        return pass()                              ? Result::Pass
               : stopped                           ? *stopped
               : status == ExitStatus::Interrupted ? Result::NotStarted
                                                   : Result::Fail;
    }
};

// How far a write got: the items sent at least once (Save apart), whether
// Save went out and whether the module acknowledged it.
struct WriteProgress {
    std::vector<ConfigItem> sent;
    bool saveSent = false;
    bool saved = false;
    std::optional<ConfigBlock> before; // the record read before the first item
};

// The verdict of a write stopped at once, by how far it got: NOT-STARTED
// when no item went out, NOT-SAVED with the items the module may hold
// pending, SAVED-NOT-VERIFIED after Save's acknowledgement; a Save sent
// and unanswered is a FAIL, for the module may or may not have saved.
Verdict stoppedVerdict(const WriteProgress& progress);

// A write as the user confirmed it (the preview's OK in the window; the
// options or the file's row in a script): the module, where it was found,
// and the items with their values. Nothing read later changes it.
struct ConfirmedWrite {
    ConfigTarget module;
    ItemSet set; // the items, their values and the Static/DHCP choice
    // The window's write: its whole form, every item of the sequence, ID
    // CONFIG first when chosen. A script's (none) sends only the items of
    // `set`, their inputs made from it when the write starts.
    std::optional<ConfigInputs> form;
    bool withIdConfig = true;
    WriteOrder order() const;
};

// One module's write as events on its engines: start() sends the items, then
// Save, then the read-back, and finished() follows once with the verdict.
// The engines run this one write until the object is gone.
class ModuleWrite : public QObject {
    Q_OBJECT
public:
    // `pace`: each answer acted on when it comes, unless the main window's
    // texts follow the write (then one reply tick after it).
    ModuleWrite(Engines& engines, ConfirmedWrite plan, AnswerPace pace = AnswerPace::AtOnce);
    ~ModuleWrite() override;
    void start();
    // Ends a write under way at once with stoppedVerdict() (a second signal).
    void stop();
    bool isFinished() const { return m_finished; }
    const WriteProgress& progress() const { return m_progress; }
    const Verdict& verdict() const { return m_verdict; }

signals:
    // Item `number` of `count` (Save included) went out; `tryNumber` 1 the first time.
    void stepSent(int number, int count, rmt::ConfigItem item, int tryNumber);
    // The module acknowledged Save: its settings are being read back.
    void verifying();
    // The read-back holds other values than the plan's, one line each;
    // finished() with the failure follows.
    void readBackDiffers(const std::vector<std::string>& lines);
    void finished(const rmt::Verdict& verdict);
    // After a failure for want of an acknowledgement: it came late, and
    // nothing more was sent.
    void lateAnswer(rmt::ConfigItem item);

private:
    void fail(std::string reason);
    void end(Verdict verdict);
    void pass(std::optional<ConfigBlock> readBack);
    void differs(std::vector<std::string> lines);
    // The record read back, by the MAC the read-back went to.
    std::optional<ConfigBlock> readBackRecord() const;
    Engines& m_engines;
    ConfirmedWrite m_plan;
    AnswerPace m_pace;
    Verdict m_verdict{ExitStatus::Failed, {}};
    WriteProgress m_progress;
    bool m_finished = false;
};

} // namespace rmt
