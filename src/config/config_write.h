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
#include <vector>

namespace rmt {

// Why a write stopped before its end; nothing more goes out.
struct WriteStop {
    enum class Cause { BadInput, BadTarget, NotSent, Refused } cause;
    std::optional<InputFault> fault = {};      // BadInput
    TargetStatus target = TargetStatus::Ready; // BadTarget
    QString mac = {};                          // BadTarget: the MacText that failed
    SendStatus send = SendStatus::Sent;        // NotSent
    ConfigItem refused = ConfigItem::Save;     // Refused: the item the module refused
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
    bool withIdConfig() const { return m_configStep == kFirstStepWithIdConfig; }
    // The writes that follow send only these items of the sequence, then
    // Save; nullopt (as at first) sends the whole sequence.
    void chooseItems(std::optional<std::vector<ConfigItem>> items) { m_chosen = std::move(items); }
    // The first input that no item can encode; nothing is sent for it.
    std::optional<InputFault> checkInputs() const;
    // "CONFIG": checks every input first, then SENDW.
    void start();
    void SENDW();
    // The configuration reply tick's acknowledgement branch, with the trimmed reply.
    void acknowledge(Bytes reply);
    // Something other than this step's answer came: the step waits on.
    void keepWaiting();

    std::int16_t configStep() const { return m_configStep; }
    // A step went out and neither its acknowledgement nor a refusal came yet.
    bool awaitingAcknowledgement() const { return m_awaiting; }
    // The payloads of this write that went out, in order: what a read-back checks.
    const std::vector<ConfigPayload>& written() const { return m_written; }

signals:
    // Item `number` of `count` (Save included) went out.
    void stepSent(int number, int count, rmt::ConfigItem item);
    void stepAcknowledged(const QString& statusText);
    // The module acknowledged Save: the write is complete.
    void saved();
    void stopped(const rmt::WriteStop& why);

private:
    void stop(const WriteStop& why);
    int stepWait(ConfigItem item) const;
    bool sends(ConfigItem item) const;

    Session& m_session;
    ConfigChannel& m_channel;
    InputSource m_inputs;
    std::int16_t m_configStep = kAtRest; // next step; -1 after a finished write
    bool m_awaiting = false;
    std::vector<ConfigPayload> m_written;
    int m_itemCount = 0; // the items of the write under way, Save included
    std::optional<std::vector<ConfigItem>> m_chosen;
};

} // namespace rmt
