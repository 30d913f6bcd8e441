#include "reader/reader_link.h"

#include "app/window_rules.h"
#include "reader/codec.h"

namespace rmt {

using namespace Qt::StringLiterals;

void ReaderLink::connected() {
    m_form.notices.message(u"equipment connect success！"_s, u"warning"_s);
    // The connection may have gone while the box was open: its own close or
    // error handler has dealt with that, and there is nobody to ask for an ID.
    if (!m_form.winsock1.isConnected())
        return;
    m_form.controls.button(u"Command16"_s).setEnabled(true);
    WindowRules::enableRelayButtons(m_form.controls, true);
    m_form.state.linkMode = 3;
    m_form.mainNotice.show();
    m_form.state.replyCountdown = 6;
    // A request that cannot go out means the connection is going; its own
    // event reports that.
    readid();
}

void ReaderLink::dataArrived() {
    const QByteArray chunk = m_form.winsock1.takeAll();
    m_form.controls.lamp(u"ids"_s).setColor(Lamp::red());
    m_form.state.rxBuffer.assign(chunk.begin(), chunk.end());
    restartTimer(m_form.timerAB, 100);
}

void ReaderLink::closedByPeer() {
    m_form.controls.button(u"peizhi"_s).setText(u"Connect"_s);
    m_form.winsock1.close();
}

void ReaderLink::socketError(const QString&) {
    m_form.notices.message(u"And equipment connect lost, please confirm equipment network mode "
                           u"and IP is correct, from the rev. Equipment"_s,
                           u"warning"_s);
    m_form.winsock1.close();
}

bool ReaderLink::readid() {
    m_form.state.lastCommand = 33;
    m_form.state.expectDataReply = true;
    return m_form.winsock1.send(deviceIdRequest());
}

bool ReaderLink::buzzer() {
    m_form.state.lastCommand = 88;
    m_form.state.expectDataReply = true;
    return m_form.winsock1.send(buzzerRequest());
}

void ReaderLink::replyTick() {
    m_form.timerAB.stop();
    m_form.timerAB.setInterval(0);
    const ByteFrame& reply = m_form.state.rxBuffer;
    const std::int16_t code = m_form.state.lastCommand;

    if (code == 88) {
        showCard(reply);
    } else if (code == 33) {
        showDeviceId(reply);
    } else if (code >= 1 && code <= 19) {
        // The reader keeps pushing cards while a relay command is pending.
        // A card is answered as a card, and the panel waits once more for the
        // relay's own reply, so a relay that never answers still turns yellow.
        if (!showCard(reply))
            return m_relays.decodeReply(code, reply);
        m_form.state.lastCommand = code;
        if (m_relays.awaitingReply()) {
            m_form.state.rxBuffer.clear();
            restartTimer(m_form.timerAB, RelayPanel::kReplyWaitMs);
        }
    }
}

bool ReaderLink::showCard(Bytes reply) {
    const std::optional<std::string> number = decodeCardFrame(reply);
    if (!number)
        return false;
    m_form.controls.label(u"ID1"_s).setText(QString::fromStdString(*number));
    // A buzzer request that cannot go out leaves the number shown; the lost
    // connection reports itself through its own event.
    buzzer();
    m_form.controls.lamp(u"ids"_s).setColor(Lamp::white());
    return true;
}

void ReaderLink::showDeviceId(Bytes reply) {
    const QString deviceId = QString::fromStdString(decodeDeviceId(reply));
    m_form.state.lastCommand = 88;
    m_form.controls.label(u"ID0"_s).setText(deviceId);
    m_form.mainNotice.hide();
}

} // namespace rmt
