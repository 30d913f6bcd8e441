#include "engines/module_write.h"

#include "engines/engine_parts.h"

#include "config/codec_items.h"
#include "site/assign_check.h"

namespace rmt {

namespace {

std::string itemText(ConfigItem item) {
    return std::string(optionName(item));
}

std::string sendProblem(SendStatus status) {
    switch (status) {
    case SendStatus::NotConnected:
        return "the TCP connection to the module is gone";
    case SendStatus::NoTarget:
        return "no module to send to";
    default:
        return "the network did not take the frame";
    }
}

} // namespace

std::string stopReason(const WriteStop& why) {
    switch (why.cause) {
    case WriteStop::Cause::BadInput:
        return why.fault ? describeFault(*why.fault) : "a value cannot be sent";
    case WriteStop::Cause::BadTarget:
        return "\"" + why.mac.toStdString() + "\" is no MAC address";
    case WriteStop::Cause::NotSent:
        return sendProblem(why.send);
    case WriteStop::Cause::Refused:
        return "the module refused " + itemText(why.refused);
    case WriteStop::Cause::Unanswered:
        return "no acknowledgement of " + itemText(why.refused) + " after " +
               std::to_string(why.tries) + " tries";
    case WriteStop::Cause::NoRecord:
        return "the module did not send its settings before the write; nothing was written";
    case WriteStop::Cause::WrongModule:
        return "the module at " + why.address.toStdString() + " is " + why.found.toStdString() +
               ", not " + why.mac.toStdString() + "; nothing was written";
    }
    return {};
}

WriteOrder ConfirmedWrite::order() const {
    return {.module = module,
            .inputs = set.inputs,
            .withIdConfig = withIdConfig,
            .items =
                wholeSequence ? std::nullopt : std::optional<std::vector<ConfigItem>>(set.items)};
}

ModuleWrite::ModuleWrite(Engines& engines, ConfirmedWrite plan, AnswerPace pace)
    : m_engines(engines), m_plan(std::move(plan)), m_pace(pace) {
    connect(&engines.parts().write, &ConfigWrite::stepSent, this, &ModuleWrite::stepSent);
    connect(&engines.parts().write, &ConfigWrite::saved, this, &ModuleWrite::verifying);
    connect(&engines.parts().write, &ConfigWrite::stopped, this,
            [this](const WriteStop& why) { fail(stopReason(why)); });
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

void ModuleWrite::abandon(std::string reason) {
    fail(std::move(reason));
    m_engines.parts().exchange.cancel();
}

void ModuleWrite::fail(std::string reason) {
    if (m_finished)
        return;
    m_finished = true;
    m_verdict = {ExitStatus::Failed, std::move(reason)};
    emit finished(m_verdict);
}

void ModuleWrite::pass(std::optional<ConfigBlock> readBack) {
    if (m_finished)
        return;
    m_finished = true;
    m_verdict = {ExitStatus::Success, {}, std::move(readBack)};
    emit finished(m_verdict);
}

} // namespace rmt
