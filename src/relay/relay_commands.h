// The relay commands on the reader link, each carrying what it asks for
// (switch, read, all, refresh), the window's nineteen procedures B1..B19 on
// top of them, and each relay's state as the answers tell it.
#pragma once

#include "common/bytes.h"
#include "relay/codec.h"
#include "session/session.h"

#include <QObject>
#include <array>
#include <cstdint>

namespace rmt {

class RelayCommands : public QObject {
    Q_OBJECT
public:
    static constexpr std::int16_t kCountdownStart = 6;

    // answerTimer: the wait for a command's reply, relayAnswer long. It is
    // no reply tick, so the cards that come meanwhile do not move it.
    RelayCommands(Session& session, IntervalTimer& answerTimer)
        : m_session(session), m_answerTimer(answerTimer) {}

    // What is known of relay 1..8, and the position it was last known in:
    // closed until an answer says otherwise. A command without a valid
    // answer, or a lost link, leaves the position as it was.
    RelayState state(int relay) const { return m_states[std::size_t(relay - 1)]; }
    bool knownOpen(int relay) const { return m_open[std::size_t(relay - 1)]; }

    // The commands; each is false when its frame could not be sent.
    bool switchRelay(int relay, bool open); // B1..B8 with the value asked for
    bool readRelay(int relay);              // B9..B16
    bool allRelays(bool open);              // B17 (open), B18 (closed)
    bool refreshAll();                      // B19
    // Procedure Bn (1..19), as the window's buttons run it: B1..B8 switch
    // their relay from its known position, a closed relay open.
    bool runProcedure(int n);

    // A reply (or, when the wait is over, none) to the relay command coded
    // `code` (1..19); the wait ends.
    void decodeReply(int code, Bytes reply);
    // A command went out and its reply has not been decoded yet.
    bool awaitingReply() const { return m_awaitingReply; }
    // The last decoded reply came from the module; false when its wait ran
    // out: a wrong answer is told from none.
    bool lastReplyCame() const { return m_lastReplyCame; }
    // A new link: no reply to an earlier command is awaited any more.
    void forgetCommand();
    // The reader link went: what the relays were may no longer hold, so
    // every relay is reported unknown; the known positions stay, and a
    // command awaiting its answer ends here, with nothing more told of it.
    void linkWent();

    std::int16_t replyCountdown() const { return m_replyCountdown; }
    void setReplyCountdown(std::int16_t value) { m_replyCountdown = value; }

signals:
    // Both bars go neutral before the command goes out.
    void barsReset();
    // The command went out; the countdown as shown in Label12.
    void commandSent(int countdown);
    // An answer, a missing answer or a lost link changed these states.
    void panelChanged(const rmt::RelayPanelChange& change);

private:
    // Sends procedure Bn; `opens` is the way B1..B8 switch their relay.
    bool send(int n, bool opens = false);

    Session& m_session;
    IntervalTimer& m_answerTimer;
    RelayPositions m_open{};
    std::array<RelayState, 8> m_states{}; // all Unknown
    bool m_switchOpens = false;           // the way the last switch command went
    bool m_awaitingReply = false;
    bool m_lastReplyCame = false;
    std::int16_t m_replyCountdown = 0;
};

} // namespace rmt
