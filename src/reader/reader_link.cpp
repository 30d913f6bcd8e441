#include "reader/reader_link.h"

#include "reader/codec.h"

namespace rmt {

using Phase = ReaderLinkState::Phase;
using Why = ReaderLinkState::Why;

void ReaderLink::open(const QString& ip) {
    TcpLink& link = m_session.winsock1;
    link.close();
    link.setRemotePort(m_session.settings.readerPort);
    link.setRemoteHost(ip);
    link.close();
    restartTimer(m_connectTimer, m_session.times().readerConnect);
    m_linkStands = true;
    setState(Phase::Connecting);
    link.connectToRemote();
}

void ReaderLink::connected() {
    Session& s = m_session;
    m_connectTimer.stop();
    s.readerStream.clear();
    m_keptCards = 0;
    m_deviceId.clear();
    m_relays.forgetCommand();
    m_linkStands = true;
    // Ready for relay commands, and the device ID asked for, before anyone
    // is told the link stands: a command sent on that news goes out, and it
    // is not taken over by the device-ID request. Asked at once, not after
    // the box: what the reader sends meanwhile is kept, and its cards are
    // answered once the ID is read. A request that cannot go out means the
    // connection is going; its own event reports that.
    const LinkMode before = s.linkMode;
    s.linkMode = LinkMode::Reader;
    m_relays.setReplyCountdown(RelayCommands::kCountdownStart);
    readid();
    setState(Phase::Connected);
    emit linkUp();
    // The connection may have gone while the box was open: its own close or
    // error handler has dealt with that, and the link mode is as it was.
    if (!s.winsock1.isConnected()) {
        s.linkMode = before;
        return;
    }
    emit linkReady();
}

void ReaderLink::dataArrived() {
    const QByteArray chunk = m_session.winsock1.takeAll();
    const ReaderStream& stream = m_session.readerStream;
    const std::uint64_t cards = stream.cardsArrived();
    // The device-ID answer is told by its form, not by the quiet after it: a
    // steady stream of cards cannot hold its tick off.
    m_session.bufferChunk(chunk, m_relays.awaitingReply());
    if (stream.cardsArrived() != cards)
        emit cardArrived();
}

void ReaderLink::closedByPeer() {
    // The cards that came whole before the close are shown, not lost with it.
    decodeStream();
    linkGone(Why::ClosedByModule);
    emit linkClosed();
    m_session.winsock1.close();
}

void ReaderLink::socketError(const QString& message) {
    linkGone(Why::Error, message);
    emit linkFailed(message);
    m_session.winsock1.close();
}

void ReaderLink::connectTimedOut() {
    m_connectTimer.stop();
    m_session.winsock1.close();
    linkGone(Why::TimedOut);
    emit linkFailed(QStringLiteral("The connect timed out"));
}

void ReaderLink::linkTaken() {
    if (m_linkStands && m_state.phase == Phase::Connected && m_session.winsock1.isConnected()) {
        if (!m_state.listForConfiguration) {
            m_state.listForConfiguration = true;
            emit stateChanged(m_state);
        }
        return;
    }
    // A connect still coming goes with the link: left to go on, it would
    // come up for a reader nobody is linked to any more.
    if (m_linkStands)
        m_session.winsock1.close();
    linkGone(Why::TakenForConfiguration);
}

void ReaderLink::linkClosedForConfiguration() {
    linkGone(Why::TakenForConfiguration);
}

void ReaderLink::close(Why why) {
    m_session.winsock1.close();
    linkGone(why);
}

void ReaderLink::linkGone(Why why, const QString& error) {
    m_connectTimer.stop();
    // The device ID can no longer come: its wait running out later would
    // tell the state of a link that has gone.
    if (deviceIdAwaited())
        m_answerTimer.stop();
    if (!m_linkStands)
        return;
    m_linkStands = false;
    setState(m_state.phase == Phase::Connected ? Phase::Lost : Phase::Failed, why, error);
    if (m_state.phase == Phase::Lost)
        m_relays.linkWent();
}

void ReaderLink::setState(Phase phase, Why why, const QString& error) {
    m_state = {phase, m_session.winsock1.remoteHost(), why, error};
    emit stateChanged(m_state);
}

bool ReaderLink::readid() {
    m_session.lastCommand = ReplyCode::DeviceId;
    m_session.readerStream.requestSent(ReaderStream::Awaiting::DeviceId);
    m_idOverdue = false;
    if (!m_session.winsock1.send(deviceIdRequest()))
        return false;
    restartTimer(m_answerTimer, m_session.times().deviceIdAnswer);
    return true;
}

bool ReaderLink::buzzer() {
    m_session.lastCommand = ReplyCode::Card;
    return m_session.winsock1.send(buzzerRequest());
}

void ReaderLink::replyTick() {
    m_session.timerAB.stop();
    m_session.timerAB.setInterval(0);
    decodeStream();
}

void ReaderLink::answerDeadline() {
    m_answerTimer.stop();
    decodeStream();
    const std::int16_t code = m_session.lastCommand;
    if (code == ReplyCode::DeviceId) {
        // A reader that gives no ID in time, or too slowly: the link says so,
        // the cards kept for the ID are answered now and the next ones at
        // once. A late answer is still taken.
        m_idOverdue = true;
        answerKeptCards();
        m_state.deviceIdMissedAfterMs = m_session.times().deviceIdAnswer;
        emit stateChanged(m_state);
    } else if (m_relays.awaitingReply() && ReplyCode::isRelay(code)) {
        m_relays.decodeReply(code, {});
    }
    m_relays.forgetCommand();
}

void ReaderLink::decodeStream() {
    Session& s = m_session;
    // Before any request (0 at startup) nothing is decoded.
    if (s.lastCommand != ReplyCode::Card && !s.readerReplyExpected())
        return;
    // Asked afresh for each frame: the device-ID answer ends the wait for it.
    auto awaiting = [this, &s] {
        using Awaiting = ReaderStream::Awaiting;
        return deviceIdAwaited()         ? Awaiting::DeviceId
               : s.readerReplyExpected() ? Awaiting::Reply
                                         : Awaiting::Nothing;
    };
    while (const std::optional<ReaderFrame> frame = s.readerStream.next(awaiting())) {
        if (frame->kind == ReaderFrame::Kind::Card)
            showCard(frame->bytes);
        else
            takeReply(frame->bytes);
    }
}

bool ReaderLink::takeCard(Bytes bytes) {
    if (!decodeCardFrame(bytes))
        return false;
    showCard(bytes);
    return true;
}

void ReaderLink::showCard(Bytes frame) {
    const std::optional<std::string> number = decodeCardFrame(frame);
    if (!number)
        return;
    emit cardRead(QString::fromStdString(*number));
    if (deviceIdAwaited() && !m_idOverdue) {
        ++m_keptCards;
        return;
    }
    answerKeptCards();
    answerCard();
}

void ReaderLink::answerKeptCards() {
    for (; m_keptCards > 0; --m_keptCards)
        answerCard();
}

void ReaderLink::answerCard() {
    const std::int16_t code = m_session.lastCommand;
    // A buzzer request that cannot go out leaves the number shown; the lost
    // connection reports itself through its own event.
    buzzer();
    // A card answered while the device ID or a relay command's answer is
    // awaited leaves that reply to come.
    if (code == ReplyCode::DeviceId || ReplyCode::isRelay(code))
        m_session.lastCommand = code;
    emit cardAnswered();
}

void ReaderLink::takeReply(Bytes reply) {
    Session& s = m_session;
    const std::int16_t code = s.lastCommand;
    if (code == ReplyCode::DeviceId) {
        s.lastCommand = ReplyCode::Card;
        m_answerTimer.stop();
        m_deviceId = QString::fromStdString(decodeDeviceId(reply));
        emit deviceIdRead(m_deviceId);
    } else if (ReplyCode::isRelay(code)) {
        m_relays.decodeReply(code, reply);
    }
    // Cards kept for the device ID are answered once nothing waits for it.
    answerKeptCards();
}

} // namespace rmt
