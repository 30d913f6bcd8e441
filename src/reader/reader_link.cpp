#include "reader/reader_link.h"

#include "reader/codec.h"

namespace rmt {

void ReaderLink::open(const QString& ip) {
    TcpLink& link = m_session.winsock1;
    link.close();
    link.setRemotePort(m_session.settings.readerPort);
    link.setRemoteHost(ip);
    link.close();
    link.connectToRemote();
}

void ReaderLink::connected() {
    emit linkUp();
    // The connection may have gone while the box was open: its own close or
    // error handler has dealt with that, and there is nobody to ask for an ID.
    if (!m_session.winsock1.isConnected())
        return;
    m_session.linkMode = LinkMode::Reader;
    emit linkReady();
    m_relays.setReplyCountdown(RelayCommands::kCountdownStart);
    // A request that cannot go out means the connection is going; its own
    // event reports that.
    readid();
}

void ReaderLink::dataArrived() {
    const QByteArray chunk = m_session.winsock1.takeAll();
    emit chunkArrived();
    m_session.bufferChunk(chunk);
}

void ReaderLink::closedByPeer() {
    emit linkClosed();
    m_session.winsock1.close();
}

void ReaderLink::socketError(const QString& message) {
    emit linkFailed(message);
    m_session.winsock1.close();
}

bool ReaderLink::readid() {
    m_session.lastCommand = ReplyCode::DeviceId;
    m_session.expectDataReply = true;
    return m_session.winsock1.send(deviceIdRequest());
}

bool ReaderLink::buzzer() {
    m_session.lastCommand = ReplyCode::Card;
    m_session.expectDataReply = true;
    return m_session.winsock1.send(buzzerRequest());
}

void ReaderLink::replyTick() {
    Session& s = m_session;
    s.timerAB.stop();
    s.timerAB.setInterval(0);
    const ByteFrame& reply = s.rxBuffer;
    const std::int16_t code = s.lastCommand;

    if (code == ReplyCode::Card) {
        showCard(reply);
    } else if (code == ReplyCode::DeviceId) {
        s.lastCommand = ReplyCode::Card;
        emit deviceIdRead(QString::fromStdString(decodeDeviceId(reply)));
    } else if (ReplyCode::isRelay(code)) {
        // The reader keeps pushing cards while a relay command is pending.
        // A card is answered as a card, and the panel waits once more for the
        // relay's own reply, so a relay that never answers still turns yellow.
        if (!showCard(reply))
            return m_relays.decodeReply(code, reply);
        s.lastCommand = code;
        if (m_relays.awaitingReply()) {
            s.rxBuffer.clear();
            restartTimer(s.timerAB, s.times().relayAnswer);
        }
    }
}

bool ReaderLink::showCard(Bytes reply) {
    const std::optional<std::string> number = decodeCardFrame(reply);
    if (!number)
        return false;
    emit cardRead(QString::fromStdString(*number));
    // A buzzer request that cannot go out leaves the number shown; the lost
    // connection reports itself through its own event.
    buzzer();
    emit cardAnswered();
    return true;
}

} // namespace rmt
