// The reader link on Winsock1: connecting to the chosen reader within its
// time-out, its four socket events, the state of the link, the device-ID and
// buzzer requests, and the reader reply tick (TimerAB) that splits what
// arrived into card frames and the reply to the last request sent.
#pragma once

#include "common/bytes.h"
#include "net/interval_timer.h"
#include "reader/reader_link_state.h"
#include "relay/relay_commands.h"
#include "session/session.h"

#include <QObject>
#include <QString>

namespace rmt {

struct ReaderTimers {
    IntervalTimer& connect; // the reader connect's time-out, readerConnect long
    IntervalTimer& answer;  // the wait for the device ID, shared with the relay commands
};

class ReaderLink : public QObject {
    Q_OBJECT
public:
    ReaderLink(Session& session, RelayCommands& relays, ReaderTimers timers)
        : m_session(session), m_relays(relays), m_connectTimer(timers.connect),
          m_answerTimer(timers.answer) {}

    // Connects Winsock1 to the reader's port at ip.
    void open(const QString& ip);

    // Winsock1's events.
    void connected();
    void dataArrived();
    void closedByPeer();
    void socketError(const QString& message);
    // The connect did not succeed in time.
    void connectTimedOut();
    // "SCAN" or "Connect" has taken the device list for configuration: a
    // link that stands goes on and says so; one still coming is given up.
    void linkTaken();
    // Configuration closes Winsock1 to connect it to a module.
    void linkClosedForConfiguration();
    // This side closes Winsock1, whoever holds it: a reader link that stands
    // or is coming is reported gone at once, for `why`.
    void close(ReaderLinkState::Why why);

    bool readid(); // false when the request could not be sent
    bool buzzer();

    void replyTick(); // TimerAB
    // The wait for the device ID or a relay command's answer is over.
    void answerDeadline();

    // The device-ID request went out and its reply has not come.
    bool deviceIdAwaited() const { return m_session.lastCommand == ReplyCode::DeviceId; }
    // The device ID the reader on this link gave; empty before it did.
    const QString& deviceId() const { return m_deviceId; }
    const ReaderLinkState& state() const { return m_state; }
    // Card frames that came faster than they were taken and went untaken.
    std::uint64_t cardsDropped() const { return m_session.readerStream.cardsDropped(); }

    // A card frame that came on the configuration link: shown and answered as
    // on the reader link; false when the bytes are no card frame.
    bool takeCard(Bytes bytes);

signals:
    // The connection stands and the device ID is asked for (the box is shown
    // here); linkReady() follows unless it went again meanwhile.
    void linkUp();
    void linkReady();
    // A chunk on the link completed a card frame; cardRead() follows on the
    // reply tick.
    void cardArrived();
    void linkClosed();
    void linkFailed(const QString& message);
    // Connected is told once the link takes relay commands and the device ID
    // is asked for; nothing is told after Lost or Failed until the next open.
    void stateChanged(const rmt::ReaderLinkState& state);
    void cardRead(const QString& number);
    // The buzzer request went out (or could not): the card is answered.
    void cardAnswered();
    void deviceIdRead(const QString& deviceId);

private:
    void setState(ReaderLinkState::Phase phase, ReaderLinkState::Why why = {},
                  const QString& error = {});
    // The link went (or never came): the state tells how.
    void linkGone(ReaderLinkState::Why why, const QString& error = {});
    // Every whole frame in the reader stream, in order.
    void decodeStream();
    void showCard(Bytes frame);
    void takeReply(Bytes reply);
    void answerCard();
    void answerKeptCards();

    Session& m_session;
    RelayCommands& m_relays;
    IntervalTimer& m_connectTimer;
    IntervalTimer& m_answerTimer;
    ReaderLinkState m_state;
    bool m_linkStands = false; // connected, or connecting to the reader
    int m_keptCards = 0;       // shown while the device ID was awaited, not answered yet
    bool m_idOverdue = false;  // the device ID did not come in time: cards no longer wait for it
    QString m_deviceId;
};

} // namespace rmt
