#include "engines/module_write.h"

#include "engines/engine_parts.h"
#include "engines/stop_words.h"

#include "config/codec_items.h"
#include "site/assign_check.h"

#include <algorithm>

namespace rmt {

namespace {

std::string itemText(ConfigItem item) {
    return std::string(optionName(item));
}

} // namespace

Verdict stoppedVerdict(const WriteProgress& progress) {
    if (progress.saved)
        return {ExitStatus::Interrupted,
                "stopped before the read-back",
                {},
                {},
                Result::SavedNotVerified};
    if (progress.saveSent)
        return {ExitStatus::Failed,
                "stopped with save unanswered: the module may hold the new values, not verified"};
    if (progress.sent.empty())
        return {
            ExitStatus::Interrupted, "stopped before its first item", {}, {}, Result::NotStarted};
    std::string items;
    for (ConfigItem item : progress.sent)
        items += (items.empty() ? "" : ", ") + itemText(item);
    return {ExitStatus::Interrupted, items + " pending", {}, {}, Result::NotSaved};
}

WriteOrder ConfirmedWrite::order() const {
    return {.module = module,
            .inputs = form ? *form : set.inputs(),
            .withIdConfig = withIdConfig,
            .items = form ? std::nullopt : std::optional<std::vector<ConfigItem>>(set.items())};
}

ModuleWrite::ModuleWrite(Engines& engines, ConfirmedWrite plan, AnswerPace pace)
    : m_engines(engines), m_plan(std::move(plan)), m_pace(pace) {
    connect(&engines.parts().write, &ConfigWrite::stepSent, this,
            [this](int number, int count, ConfigItem item, int tryNumber) {
                if (m_progress.sent.empty() && !m_progress.saveSent)
                    m_progress.before = m_engines.parts().write.recordBefore();
                if (item == ConfigItem::Save)
                    m_progress.saveSent = true;
                else if (std::find(m_progress.sent.begin(), m_progress.sent.end(), item) ==
                         m_progress.sent.end())
                    m_progress.sent.push_back(item);
                emit stepSent(number, count, item, tryNumber);
            });
    connect(&engines.parts().write, &ConfigWrite::saved, this, [this] {
        m_progress.saved = true;
        emit verifying();
    });
    connect(&engines.parts().write, &ConfigWrite::stopped, this,
            [this](const WriteStop& why) { fail(stopWords(why).reason); });
    connect(&engines.parts().write, &ConfigWrite::lateAcknowledgement, this, &ModuleWrite::lateAnswer);
    connect(&engines.parts().read, &ConfigRead::readBackUnanswered, this, [this] {
        fail("saved, not verified: no answer in " +
             std::to_string(m_engines.parts().session.times().readBackWait / 1000) + " s");
    });
    connect(&engines.parts().read, &ConfigRead::saveFailed, this, [this](bool recordRead) {
        fail(recordRead ? "no acknowledgement of save, and the module holds other settings"
                        : "no acknowledgement of save, and no answer to the read-back");
    });
    // The module takes no item for Static IP or DHCP: its read-back state is
    // compared with the choice here, whatever else differs.
    connect(&engines.parts().read, &ConfigRead::readBackDiffers, this,
            [this](const std::vector<ReadBackDifference>& differences) {
                std::vector<std::string> lines;
                for (const ReadBackDifference& difference : differences)
                    lines.push_back(describeDifference(difference));
                if (const auto record = readBackRecord())
                    if (std::string assign = assignMismatch(m_plan.set, *record); !assign.empty())
                        lines.push_back(std::move(assign));
                differs(std::move(lines));
            });
    connect(&engines.parts().read, &ConfigRead::verified, this, [this] {
        const auto record = readBackRecord();
        if (std::string assign = record ? assignMismatch(m_plan.set, *record) : std::string();
            !assign.empty())
            return differs({std::move(assign)});
        pass(record);
    });
}

ModuleWrite::~ModuleWrite() {
    m_engines.parts().exchange.cancel();
    // "Read Config" on these engines keeps the window's pace.
    m_engines.parts().exchange.setAnswerPace(AnswerPace::ReplyTick);
}

std::optional<ConfigBlock> ModuleWrite::readBackRecord() const {
    return m_engines.parts().read.lastRecord(m_engines.parts().channel.macParts().join(u'-'));
}

void ModuleWrite::start() {
    m_engines.parts().exchange.setAnswerPace(m_pace);
    m_engines.parts().session.leaveReaderLink();
    if (m_engines.parts().session.transport == Transport::Udp)
        m_engines.parts().channel.prepareUdp();
    m_engines.parts().write.start(m_plan.order());
}

void ModuleWrite::differs(std::vector<std::string> lines) {
    if (m_finished)
        return;
    std::string reason;
    for (const std::string& line : lines)
        reason += (reason.empty() ? "" : "; ") + line;
    emit readBackDiffers(lines);
    fail("read back differs: " + reason);
}

void ModuleWrite::stop() {
    end(stoppedVerdict(m_progress));
    m_engines.parts().exchange.cancel();
}

void ModuleWrite::fail(std::string reason) {
    end({ExitStatus::Failed, std::move(reason)});
}

void ModuleWrite::pass(std::optional<ConfigBlock> readBack) {
    end({ExitStatus::Success, {}, std::move(readBack)});
}

void ModuleWrite::end(Verdict verdict) {
    if (m_finished)
        return;
    m_finished = true;
    m_verdict = std::move(verdict);
    m_verdict.before = m_progress.before;
    emit finished(m_verdict);
}

} // namespace rmt
