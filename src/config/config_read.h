// "Read Config", the read-back after Save and the configuration reply tick
// (TimerIP): the time-out, the reply trimming, the decoding of a record, or
// the hand-over of an acknowledgement to the write sequence.
#pragma once

#include "config/codec_block.h"
#include "config/codec_verify.h"
#include "config/config_channel.h"
#include "config/config_write.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace rmt {

class ConfigRead : public QObject {
    Q_OBJECT
public:
    // Shows and answers a card that came on the configuration link; false
    // when the bytes are no card.
    using CardHandler = std::function<bool(Bytes)>;

    ConfigRead(Session& session, ConfigChannel& channel, ConfigWrite& write);

    void setCardHandler(CardHandler handler) { m_cardHandler = std::move(handler); }
    // Sends the read request to the chosen module; false when it could not go out.
    bool readConfig();
    bool awaitingRecord() const { return m_awaiting != Awaiting::Nothing; }
    void replyTick(); // TimerIP

    // The display text of the last record; empty after any other reply.
    const QString& configText() const { return m_configText; }
    // The last record read from the module with this MacText, by "Read
    // Config" or a read-back.
    std::optional<ConfigBlock> lastRecord(const QString& mac) const;

signals:
    // Less than a byte pair came back: the TCP connection is closed.
    void noAnswer();
    void recordArrived(const rmt::ConfigBlock& block);
    void recordTooShort(const QString& text);
    // The read-back after Save: every written item the record carries matches,
    // some differ, or no record came.
    void verified();
    void readBackDiffers(const std::vector<rmt::ReadBackDifference>& differences);
    void readBackUnanswered();

private:
    enum class Awaiting { Nothing, Record, ReadBack };
    bool sendReadRequest();
    void readBack();
    void keepWaiting();
    void recordReceived(Awaiting purpose, Bytes reply);

    Session& m_session;
    ConfigChannel& m_channel;
    ConfigWrite& m_write;
    CardHandler m_cardHandler;
    Awaiting m_awaiting = Awaiting::Nothing;
    QString m_configText;
    QMap<QString, ConfigBlock> m_lastRecords; // by MacText
};

} // namespace rmt
