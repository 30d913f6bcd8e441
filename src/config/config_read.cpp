#include "config/config_read.h"

#include "config/codec.h"

namespace rmt {

bool ConfigRead::readConfig() {
    m_session.expectDataReply = true;
    const ConfigPayload request = encodeConfigItem(ConfigItem::ReadConfig, {}).payload;
    if (m_channel.rebuildMacParts() != TargetStatus::Ready ||
        m_channel.sendConfigPayload(request) != SendStatus::Sent)
        return false;
    restartTimer(m_session.timerIP, m_session.times().recordWait);
    return true;
}

void ConfigRead::replyTick() {
    Session& s = m_session;
    putToRest(s.timerIP);

    if (s.rxBuffer.size() < 2) {
        s.winsock1.close();
        return emit noAnswer();
    }
    const ByteFrame reply = trimReply(s.rxBuffer);
    s.rxBuffer.clear();
    m_configText.clear();

    if (!s.expectDataReply)
        return m_write.acknowledge(reply);
    s.expectDataReply = false;
    const auto block = decodeConfigBlock(reply);
    if (!block)
        return emit recordTooShort(QString::fromStdString(shortRecordText(reply.size())));
    m_configText = QString::fromStdString(configDisplayText(*block));
    emit recordArrived(*block);
}

} // namespace rmt
