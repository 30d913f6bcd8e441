// The write sequence SENDW: the items of the Device Setting (and ID CONFIG)
// frames one step at a time, each started when the module acknowledged the
// one before, ending with the Save command.
#pragma once

#include "config/codec_items.h"
#include "config/config_channel.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace rmt {

// Why a write stopped before its end; nothing more goes out.
struct WriteStop {
    enum class Cause { BadInput, BadTarget, NotSent } cause;
    std::optional<InputFault> fault = {}; // BadInput
    TargetStatus target = TargetStatus::Ready; // BadTarget
    QString mac = {};                          // BadTarget: the MacText that failed
    SendStatus send = SendStatus::Sent;        // NotSent
};

class ConfigWrite : public QObject {
    Q_OBJECT
public:
    // The inputs as they stand now: every item reads them when it is built.
    using InputSource = std::function<ConfigInputs()>;
    static constexpr std::int16_t kFirstStepWithIdConfig = 15;
    static constexpr std::int16_t kFirstStep = 14;
    static constexpr std::int16_t kAtRest = 17; // no write has started

    ConfigWrite(Session& session, ConfigChannel& channel, InputSource inputs)
        : m_session(session), m_channel(channel), m_inputs(std::move(inputs)) {}

    // "Connect"/"CONFIG": the next write starts at the first step.
    void chooseFirstStep(bool withIdConfig);
    // "CONFIG": checks every input first, then SENDW.
    void start();
    void SENDW();
    // The configuration reply tick's acknowledgement branch, with the trimmed reply.
    void acknowledge(Bytes reply);

    std::int16_t configStep() const { return m_configStep; }

signals:
    void stepAcknowledged(const QString& statusText);
    void stopped(const rmt::WriteStop& why);

private:
    void stop(const WriteStop& why);

    Session& m_session;
    ConfigChannel& m_channel;
    InputSource m_inputs;
    std::int16_t m_configStep = kAtRest; // next step; -1 after a finished write
};

} // namespace rmt
