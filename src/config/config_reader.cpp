/*
 * Sends the read request to the selected device and, at the TimerIP tick, turns what rxBuffer
 * holds into a displayed record, an acknowledgement for the writer or an error message. The tick
 * is not told what it ends: expectDataReply, set by the click and cleared when a reply is shown,
 * decides between record and acknowledgement.
 */
#include "config/config_reader.h"

#include "config/codec.h"
#include "config/config_link.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {
constexpr int kRecordWaitMs = 50000;
} // namespace

void ConfigReader::readConfigClicked() {
    Controls& c = m_form.controls;
    c.frame(u"Frame1"_s).setTitle(u"Message"_s);
    c.label(u"message"_s).setText(QString());
    m_form.state.expectDataReply = true;

    const ConfigPayload request = encodeConfigItem(ConfigItem::ReadConfig, {}).payload;
    // The order matters: rebuildMacParts() fills the macParts that the UDP frame is addressed
    // with.
    if (rebuildMacParts(m_form) != TargetStatus::Ready ||
        sendConfigPayload(m_form, request) != SendStatus::Sent) {
        m_form.notices.message(u"IP has been modified or not connected，Please new operation！"_s,
                               u"Warning"_s);
        return;
    }
    restartTimer(m_form.timerIP, kRecordWaitMs);
}

void ConfigReader::replyTick() {
    MainState& s = m_form.state;
    m_form.timerIP.stop();
    // Undoes the long interval of a read, so that it does not carry over to later ticks.
    m_form.timerIP.setInterval(1000);

    // An empty buffer or a single byte counts as no answer.
    if (s.rxBuffer.size() < 2) {
        m_form.winsock1.close();
        m_form.controls.button(u"peizhi"_s).setText(u"Connect"_s);
        m_form.notices.message(u"通信错误！"_s, u"提示"_s);
        return;
    }
    const ByteFrame reply = trimReply(s.rxBuffer);
    s.rxBuffer.clear();
    s.configText.clear();

    if (s.expectDataReply)
        showRecord(reply);
    else
        m_writer.acknowledge(reply);
}

void ConfigReader::showRecord(Bytes reply) {
    MainState& s = m_form.state;
    QLabel& message = m_form.controls.label(u"message"_s);
    message.setText(QString());
    // Cleared before decoding, so a reply too short to be a record ends the read as well.
    s.expectDataReply = false;

    const auto block = decodeConfigBlock(reply);
    if (!block) {
        message.setText(QString::fromStdString(shortRecordText(reply.size())));
        return;
    }
    s.configText = QString::fromStdString(configDisplayText(*block));
    message.setText(s.configText);
}

} // namespace rmt
