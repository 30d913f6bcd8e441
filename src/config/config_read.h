// "Read Config" and the configuration reply tick (TimerIP): the time-out, the
// reply trimming, the decoding of a configuration record, or the hand-over
// of an acknowledgement to the write sequence.
#pragma once

#include "config/codec_block.h"
#include "config/config_channel.h"
#include "config/config_write.h"

#include <QObject>
#include <QString>

namespace rmt {

class ConfigRead : public QObject {
    Q_OBJECT
public:
    ConfigRead(Session& session, ConfigChannel& channel, ConfigWrite& write)
        : m_session(session), m_channel(channel), m_write(write) {}

    // Sends the read request to the chosen module; false when it could not go out.
    bool readConfig();
    void replyTick(); // TimerIP

    // The display text of the last record; empty after any other reply.
    const QString& configText() const { return m_configText; }

signals:
    // Less than a byte pair came back: the TCP connection is closed.
    void noAnswer();
    void recordArrived(const rmt::ConfigBlock& block);
    void recordTooShort(const QString& text);

private:
    Session& m_session;
    ConfigChannel& m_channel;
    ConfigWrite& m_write;
    QString m_configText;
};

} // namespace rmt
