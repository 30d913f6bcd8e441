#include "config/config_write.h"

#include "config/codec_steps.h"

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

void ConfigWrite::start() {
    // An acknowledgement must never be taken for a configuration record.
    m_session.expectDataReply = false;
    if (const auto fault =
            checkSequenceInputs(m_inputs(), m_configStep == kFirstStepWithIdConfig))
        return stop({.cause = WriteStop::Cause::BadInput, .fault = fault});
    SENDW();
}

void ConfigWrite::stop(const WriteStop& why) {
    m_session.timerIP.stop();
    emit stopped(why);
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
    if (m_session.transport != Transport::Tcp && target != TargetStatus::Ready)
        return stop({.cause = WriteStop::Cause::BadTarget,
                     .target = target,
                     .mac = m_channel.macParts().join(u'-')});
    const ItemEncoding item = encodeConfigItem(step->item, m_inputs());
    if (item.fault)
        return stop({.cause = WriteStop::Cause::BadInput, .fault = item.fault});
    if (const SendStatus sent = m_channel.sendConfigPayload(item.payload); sent != SendStatus::Sent)
        return stop({.cause = WriteStop::Cause::NotSent, .send = sent});
    const ProtocolTimes& times = m_session.times();
    restartTimer(m_session.timerIP,
                 step->item == ConfigItem::Save ? times.saveStep : times.itemStep);
    m_configStep = static_cast<std::int16_t>(m_configStep - 1);
}

void ConfigWrite::acknowledge(Bytes reply) {
    const auto sent = writeStep(m_configStep + 1);
    if (!sent || !matchAcknowledgement(reply, commandByte(sent->item)))
        return; // no step awaits this reply, or it is not the awaited one: the sequence rests
    emit stepAcknowledged(QString::fromStdString(acknowledgementText(sent->item, m_inputs())));
    SENDW();
}

} // namespace rmt
