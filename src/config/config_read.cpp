#include "config/config_read.h"

#include "config/codec.h"

namespace rmt {

ConfigRead::ConfigRead(Session& session, ConfigChannel& channel, ConfigWrite& write)
    : m_session(session), m_channel(channel), m_write(write) {
    connect(&m_write, &ConfigWrite::saved, this, &ConfigRead::readBack);
}

bool ConfigRead::sendReadRequest() {
    const ConfigPayload request = encodeConfigItem(ConfigItem::ReadConfig, {}).payload;
    if (m_channel.rebuildMacParts() != TargetStatus::Ready)
        return false;
    SendStatus sent = m_channel.sendConfigPayload(request);
    // A module that dropped the TCP link on saving still answers by its MAC.
    if (sent == SendStatus::NotConnected)
        sent = m_channel.sendByMac(request);
    if (sent != SendStatus::Sent)
        return false;
    restartTimer(m_session.timerIP, m_session.times().recordWait);
    return true;
}

bool ConfigRead::readConfig() {
    m_awaiting = Awaiting::Record;
    if (sendReadRequest())
        return true;
    m_awaiting = Awaiting::Nothing;
    return false;
}

void ConfigRead::readBack() {
    m_awaiting = Awaiting::ReadBack;
    if (!sendReadRequest()) {
        m_awaiting = Awaiting::Nothing;
        emit readBackUnanswered();
    }
}

std::optional<ConfigBlock> ConfigRead::lastRecord(const QString& mac) const {
    const auto found = m_lastRecords.constFind(mac);
    return found == m_lastRecords.constEnd() ? std::nullopt : std::optional<ConfigBlock>(*found);
}

// Whatever else came, the exchange under way goes on waiting for its answer.
void ConfigRead::keepWaiting() {
    if (m_write.awaitingAcknowledgement())
        m_write.keepWaiting();
    else if (m_awaiting != Awaiting::Nothing)
        restartTimer(m_session.timerIP, m_session.times().recordWait);
}

void ConfigRead::replyTick() {
    Session& s = m_session;
    putToRest(s.timerIP);

    if (s.rxBuffer.size() < 2) {
        s.winsock1.close();
        if (std::exchange(m_awaiting, Awaiting::Nothing) == Awaiting::ReadBack &&
            !m_write.awaitingAcknowledgement())
            return emit readBackUnanswered();
        return emit noAnswer();
    }
    const ByteFrame reply = trimReply(s.rxBuffer);
    s.rxBuffer.clear();
    if (m_cardHandler && m_cardHandler(reply))
        return keepWaiting();
    m_configText.clear();

    // The write's own state decides: an acknowledgement is never taken for a
    // record, whatever a card, the buzzer or a relay command did meanwhile.
    if (m_write.awaitingAcknowledgement() || m_awaiting == Awaiting::Nothing)
        return m_write.acknowledge(reply);
    recordReceived(std::exchange(m_awaiting, Awaiting::Nothing), reply);
}

void ConfigRead::recordReceived(Awaiting purpose, Bytes reply) {
    const auto block = decodeConfigBlock(reply);
    if (!block) {
        if (purpose == Awaiting::ReadBack)
            return emit readBackUnanswered();
        return emit recordTooShort(QString::fromStdString(shortRecordText(reply.size())));
    }
    m_lastRecords.insert(m_channel.macParts().join(u'-'), *block);
    if (purpose == Awaiting::ReadBack) {
        const auto differences = compareReadBack(m_write.written(), *block);
        return differences.empty() ? emit verified() : emit readBackDiffers(differences);
    }
    m_configText = QString::fromStdString(configDisplayText(*block));
    emit recordArrived(*block);
}

} // namespace rmt
