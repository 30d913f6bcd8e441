#include "relay/relay_commands.h"

namespace rmt {

bool RelayCommands::runProcedure(int n) {
    Session& s = m_session;
    const RelayProcedure& procedure = relayProcedure(n);
    if (procedure.resetsBars)
        emit barsReset();
    s.lastCommand = procedure.code;
    const std::string caption =
        procedure.switchedRelay != 0 ? m_captions()[procedure.switchedRelay - 1] : std::string();
    const ByteFrame frame = relayCommandFrame(n, caption).bytes();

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
    emit panelChanged(decodeRelayReply(code, reply, m_captions()));
}

void RelayCommands::forgetCommand() {
    m_awaitingReply = false;
    m_answerTimer.stop();
}

} // namespace rmt
