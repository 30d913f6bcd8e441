#include "relay/relay_commands.h"

namespace rmt {

bool RelayCommands::runProcedure(int n) {
    Session& s = m_session;
    const RelayProcedure& procedure = relayProcedure(n);
    if (procedure.resetsBars)
        emit barsReset();
    s.lastCommand = procedure.code;
    const bool relayOpen =
        procedure.switchedRelay != 0 && m_open[std::size_t(procedure.switchedRelay - 1)];
    const ByteFrame frame = relayCommandFrame(n, relayOpen).bytes();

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
    m_answerTimer.stop();
    const RelayPanelChange change = decodeRelayReply(code, reply, m_open);
    for (std::size_t relay = 0; relay < m_open.size(); ++relay)
        if (change.open[relay])
            m_open[relay] = *change.open[relay];
    emit panelChanged(change);
}

void RelayCommands::forgetCommand() {
    m_awaitingReply = false;
    m_answerTimer.stop();
}

} // namespace rmt
