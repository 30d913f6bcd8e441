#include "relay/relay_commands.h"

namespace rmt {

namespace {

// B1..B8 switch relays 1..8, B9..B16 read them; B17 opens all, B18 closes
// all, B19 reads all.
constexpr int kFirstRead = 9;
constexpr int kAllOpen = 17;
constexpr int kAllClosed = 18;
constexpr int kRefresh = 19;

} // namespace

bool RelayCommands::switchRelay(int relay, bool open) {
    return send(relay, open);
}

bool RelayCommands::readRelay(int relay) {
    return send(kFirstRead - 1 + relay);
}

bool RelayCommands::allRelays(bool open) {
    return send(open ? kAllOpen : kAllClosed);
}

bool RelayCommands::refreshAll() {
    return send(kRefresh);
}

bool RelayCommands::runProcedure(int n) {
    const int relay = relayProcedure(n).switchedRelay;
    return relay != 0 ? switchRelay(relay, !knownOpen(relay)) : send(n);
}

bool RelayCommands::send(int n, bool opens) {
    Session& s = m_session;
    const RelayProcedure& procedure = relayProcedure(n);
    if (procedure.resetsBars)
        emit barsReset();
    s.lastCommand = procedure.code;
    m_switchOpens = opens;
    const ByteFrame frame = relayCommandFrame(n, opens).bytes();

    if (s.linkMode != LinkMode::Reader)
        return false;
    // Whatever arrived before this command is no answer to it: taken for
    // one, an earlier 01 01 would confirm a command the module never saw.
    s.readerStream.requestSent();
    if (!s.winsock1.send(frame))
        return false;

    m_awaitingReply = true;
    restartTimer(m_answerTimer, s.times().relayAnswer);
    emit commandSent(m_replyCountdown);
    --m_replyCountdown;
    return true;
}

void RelayCommands::decodeReply(int code, Bytes reply) {
    m_awaitingReply = false;
    m_lastReplyCame = !reply.empty();
    m_answerTimer.stop();
    const RelayPanelChange change = decodeRelayReply(code, reply, m_switchOpens);
    for (std::size_t relay = 0; relay < m_states.size(); ++relay) {
        const std::optional<RelayState> state = change.relays[relay];
        if (!state)
            continue;
        m_states[relay] = *state;
        if (*state == RelayState::Open || *state == RelayState::Closed)
            m_open[relay] = *state == RelayState::Open;
    }
    emit panelChanged(change);
}

void RelayCommands::forgetCommand() {
    m_awaitingReply = false;
    m_answerTimer.stop();
}

void RelayCommands::linkWent() {
    // A command still awaited ends with the link: its wait running out later
    // would tell "no valid answer" of relays already reported unknown.
    forgetCommand();
    RelayPanelChange change;
    m_states.fill(RelayState::Unknown);
    change.relays.fill(RelayState::Unknown);
    emit panelChanged(change);
}

} // namespace rmt
