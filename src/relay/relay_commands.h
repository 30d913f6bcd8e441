// The nineteen relay procedures B1..B19 on the reader link, and the decoding
// of their replies into what changes on the relay panel.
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

    // Each relay's state as the last answer told it: a switch command goes
    // the other way. Every relay is closed until an answer says otherwise.
    const RelayStates& states() const { return m_open; }
    // A front end that knows better (a command line told what to do) sets
    // the state the next switch command goes from.
    void setRelayOpen(int relay, bool open) { m_open[std::size_t(relay - 1)] = open; }

    // Procedure Bn (1..19); false when the frame could not be sent.
    bool runProcedure(int n);
    // A reply (or, when the wait is over, none) to the relay command coded
    // `code` (1..19); the wait ends.
    void decodeReply(int code, Bytes reply);
    // A command went out and its reply has not been decoded yet.
    bool awaitingReply() const { return m_awaitingReply; }
    // A new link: no reply to an earlier command is awaited any more.
    void forgetCommand();

    std::int16_t replyCountdown() const { return m_replyCountdown; }
    void setReplyCountdown(std::int16_t value) { m_replyCountdown = value; }

signals:
    // LED9 and LED10 go black before the command goes out.
    void barsReset();
    // The command went out; the countdown as shown in Label12.
    void commandSent(int countdown);
    void panelChanged(const rmt::RelayPanelChange& change);

private:
    Session& m_session;
    IntervalTimer& m_answerTimer;
    RelayStates m_open{};
    bool m_awaitingReply = false;
    std::int16_t m_replyCountdown = 0;
};

} // namespace rmt
