#include "config/config_write.h"

#include "config/codec_preview.h"
#include "config/codec_steps.h"

#include <algorithm>

namespace rmt {

namespace {
// Steps that send nothing and only lead on: 13 to 11, 3 to 2 to 1.
constexpr std::int16_t kLeadsToPppoe = 13;
constexpr std::int16_t kPppoeStep = 11;
constexpr std::int16_t kLeadsOnHigh = 3;
constexpr std::int16_t kLeadsOnLow = 2;
} // namespace

void ConfigWrite::chooseFirstStep(bool withIdConfig) {
    m_configStep = withIdConfig ? kFirstStepWithIdConfig : kFirstStep;
}

std::optional<InputFault> ConfigWrite::checkInputs() const {
    if (!m_chosen)
        return checkSequenceInputs(m_inputs(), withIdConfig());
    const ConfigInputs inputs = m_inputs();
    for (ConfigItem item : sequenceItems(withIdConfig()))
        if (sends(item))
            if (auto fault = encodeConfigItem(item, inputs).fault)
                return fault;
    return std::nullopt;
}

bool ConfigWrite::sends(ConfigItem item) const {
    return !m_chosen || item == ConfigItem::Save ||
           std::find(m_chosen->begin(), m_chosen->end(), item) != m_chosen->end();
}

void ConfigWrite::start() {
    m_awaiting = false;
    m_written.clear();
    const auto items = sequenceItems(withIdConfig());
    m_itemCount = static_cast<int>(
        std::count_if(items.begin(), items.end(), [this](ConfigItem i) { return sends(i); }));
    if (const auto fault = checkInputs())
        return stop({.cause = WriteStop::Cause::BadInput, .fault = fault});
    SENDW();
}

void ConfigWrite::stop(const WriteStop& why) {
    m_awaiting = false;
    if (why.cause == WriteStop::Cause::Refused)
        m_configStep = kAtRest; // over: a late acknowledgement leads nowhere
    m_session.timerIP.stop();
    emit stopped(why);
}

int ConfigWrite::stepWait(ConfigItem item) const {
    const ProtocolTimes& times = m_session.times();
    return item == ConfigItem::Save ? times.saveStep : times.itemStep;
}

void ConfigWrite::SENDW() {
    const TargetStatus target = m_channel.rebuildMacParts();
    switch (m_configStep) {
    case kLeadsToPppoe:
        m_configStep = kPppoeStep;
        return SENDW();
    case kLeadsOnHigh:
    case kLeadsOnLow:
        m_configStep = static_cast<std::int16_t>(m_configStep - 1);
        return SENDW();
    default:
        break;
    }
    const auto step = writeStep(m_configStep);
    if (!step) {
        // No step has this number: the sequence is over, or was never started.
        m_configStep = static_cast<std::int16_t>(m_configStep - 1);
        return;
    }
    if (!sends(step->item)) {
        m_configStep = static_cast<std::int16_t>(m_configStep - 1);
        return SENDW();
    }
    if (m_session.transport != Transport::Tcp && target != TargetStatus::Ready)
        return stop({.cause = WriteStop::Cause::BadTarget,
                     .target = target,
                     .mac = m_channel.macParts().join(u'-')});
    const ItemEncoding item = encodeConfigItem(step->item, m_inputs());
    if (item.fault)
        return stop({.cause = WriteStop::Cause::BadInput, .fault = item.fault});
    if (const SendStatus sent = m_channel.sendConfigPayload(item.payload); sent != SendStatus::Sent)
        return stop({.cause = WriteStop::Cause::NotSent, .send = sent});
    m_written.push_back(item.payload);
    m_awaiting = true;
    restartTimer(m_session.timerIP, stepWait(step->item));
    m_configStep = static_cast<std::int16_t>(m_configStep - 1);
    emit stepSent(static_cast<int>(m_written.size()), m_itemCount, step->item);
}

void ConfigWrite::acknowledge(Bytes reply) {
    const auto sent = writeStep(m_configStep + 1);
    if (!sent)
        return; // no step awaits a reply
    const std::uint8_t command = commandByte(sent->item);
    if (matchAcknowledgement(reply, command)) {
        m_awaiting = false;
        emit stepAcknowledged(QString::fromStdString(acknowledgementText(sent->item, m_inputs())));
        SENDW();
        if (sent->item == ConfigItem::Save)
            emit saved();
        return;
    }
    if (m_awaiting && matchRefusal(reply, command))
        return stop({.cause = WriteStop::Cause::Refused, .refused = sent->item});
    // Not this step's answer: the step goes on waiting for its own, and ends
    // with the communication error when none comes.
    keepWaiting();
}

void ConfigWrite::keepWaiting() {
    const auto sent = writeStep(m_configStep + 1);
    if (m_awaiting && sent)
        restartTimer(m_session.timerIP, stepWait(sent->item));
}

} // namespace rmt
