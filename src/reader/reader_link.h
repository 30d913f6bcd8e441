// The reader link on Winsock1: connecting to the chosen reader, its four
// socket events, the device-ID and buzzer requests, and the reader reply
// tick (TimerAB) that decodes by the last request sent.
#pragma once

#include "common/bytes.h"
#include "relay/relay_commands.h"
#include "session/session.h"

#include <QObject>
#include <QString>

namespace rmt {

class ReaderLink : public QObject {
    Q_OBJECT
public:
    ReaderLink(Session& session, RelayCommands& relays) : m_session(session), m_relays(relays) {}

    // Connects Winsock1 to the reader's port at ip.
    void open(const QString& ip);

    // Winsock1's events.
    void connected();
    void dataArrived();
    void closedByPeer();
    void socketError(const QString& message);

    bool readid(); // false when the request could not be sent
    bool buzzer();

    void replyTick(); // TimerAB

    // Shows the number of a card frame and answers it; false when the chunk
    // is not a card frame.
    bool showCard(Bytes reply);

signals:
    // The connection stands (the box is shown here); linkReady() follows
    // unless it went again meanwhile.
    void linkUp();
    void linkReady();
    void chunkArrived();
    void linkClosed();
    void linkFailed(const QString& message);
    void cardRead(const QString& number);
    // The buzzer request went out (or could not): the card is answered.
    void cardAnswered();
    void deviceIdRead(const QString& deviceId);

private:
    Session& m_session;
    RelayCommands& m_relays;
};

} // namespace rmt
