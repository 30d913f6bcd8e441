/*
 * Fetches a module's configuration record, either on request or after a Save, when the record is
 * compared with what was written. Both kinds of request go through the exchange, whose handlers
 * come back here and turn the reply or the silence into signals. The read-back is set off by the
 * signals of ConfigWrite and reads that object's written payloads, earlier record and Save flag
 * when the answer comes, so these must still be those of the same write.
 */
#include "config/config_read.h"

#include "config/codec.h"

namespace rmt {

ConfigRead::ConfigRead(Session& session, ConfigChannel& channel, ConfigExchange& exchange,
                       ConfigWrite& write)
    : m_session(session), m_channel(channel), m_exchange(exchange), m_write(write) {
    // A Save that got no answer is read back just like an acknowledged one. Only the evaluation
    // differs, where saveUnacknowledged() turns a mismatch or silence into a failure.
    connect(&m_write, &ConfigWrite::saved, this, &ConfigRead::readBack);
    connect(&m_write, &ConfigWrite::saveUnanswered, this, &ConfigRead::readBack);
}

bool ConfigRead::readConfig(const ConfigTarget& module, std::optional<int> waitMs) {
    m_channel.setTarget(module);
    if (m_channel.rebuildMacParts() != TargetStatus::Ready)
        return false;
    m_exchange.chooseModule(m_channel.macParts().join(u'-'), m_channel.targetAddress());
    const ProtocolTimes& times = m_session.times();
    const ConfigPayload request = encodeConfigItem(ConfigItem::ReadConfig, {}).payload;
    // The two flags let a record from the known address count whatever MAC it carries, and also a
    // reply too short to be a record, which recordReceived() then reports as such.
    const Awaited awaited{Awaited::Kind::Record, 0, true, true};
    const SendStatus sent = m_exchange.request(
        request, awaited, Route::Transport, {waitMs.value_or(times.recordWait), times.readRepeat},
        {.answered = [this](const ConfigExchange::Reply& reply) { recordReceived(reply.bytes); },
         .unanswered =
             [this](int, bool) {
                 m_awaiting = Awaiting::Nothing;
                 m_session.winsock1.close();
                 emit noAnswer();
             }});
    m_awaiting = sent == SendStatus::Sent ? Awaiting::Record : Awaiting::Nothing;
    return sent == SendStatus::Sent;
}

// The read-back goes by MAC to the broadcast of the module's adapter over
// UDP whatever the write used: the module may have restarted, dropped the
// TCP link and moved to the new address in another network.
void ConfigRead::readBack() {
    const ProtocolTimes& times = m_session.times();
    const ConfigPayload request = encodeConfigItem(ConfigItem::ReadConfig, {}).payload;
    // A module found by the TCP sweep is listed without a MAC: its record,
    // read before the write, names it.
    if (const std::optional<ConfigBlock>& before = m_write.recordBefore();
        before && m_channel.rebuildMacParts() != TargetStatus::Ready)
        m_channel.useMac(QString::fromStdString(recordMacText(*before)));
    // The address is left empty and the request below sets no address flag, so only a record
    // carrying this MAC counts, wherever it comes from.
    m_exchange.chooseModule(m_channel.macParts().join(u'-'), QString());
    const SendStatus sent = m_exchange.request(
        request, {Awaited::Kind::Record}, Route::ByMac, {times.readBackWait, times.readRepeat},
        {.answered =
             [this](const ConfigExchange::Reply& reply) {
                 m_awaiting = Awaiting::Nothing;
                 const std::optional<ConfigBlock> block = decodeConfigBlock(reply.bytes);
                 if (block)
                     readBackArrived(*block);
             },
         .unanswered =
             [this](int, bool) {
                 m_awaiting = Awaiting::Nothing;
                 // Silence after an acknowledged Save leaves the result merely unchecked; after an
                 // unacknowledged one nothing shows that the write was taken, so it counts as
                 // failed.
                 if (m_write.saveUnacknowledged())
                     return emit saveFailed(false);
                 emit readBackUnanswered();
             }});
    m_awaiting = sent == SendStatus::Sent ? Awaiting::ReadBack : Awaiting::Nothing;
    // A read-back that could not go out ends like one without an answer, so the Save still gets a
    // result.
    if (sent != SendStatus::Sent)
        m_write.saveUnacknowledged() ? emit saveFailed(false) : emit readBackUnanswered();
}

// The keys are macParts joined with '-', so mac must be spelled the same way. A module not read
// yet gives nullopt.
std::optional<ConfigBlock> ConfigRead::lastRecord(const QString& mac) const {
    const auto found = m_lastRecords.constFind(mac);
    return found == m_lastRecords.constEnd() ? std::nullopt : std::optional<ConfigBlock>(*found);
}

void ConfigRead::readBackArrived(const ConfigBlock& block) {
    m_lastRecords.insert(m_channel.macParts().join(u'-'), block);
    std::vector<ReadBackDifference> differences = compareReadBack(m_write.written(), block);
    // Changes to items that were not written can be found only when a record was read before the
    // write; otherwise the written items alone are compared.
    if (const std::optional<ConfigBlock>& before = m_write.recordBefore())
        for (ReadBackDifference& change : unexpectedChanges(*before, m_write.written(), block))
            differences.push_back(std::move(change));
    // A matching record makes up for the missing acknowledgement: with no differences the write
    // counts as verified.
    if (m_write.saveUnacknowledged() && !differences.empty())
        return emit saveFailed(true);
    differences.empty() ? emit verified() : emit readBackDiffers(differences);
}

void ConfigRead::recordReceived(Bytes reply) {
    m_awaiting = Awaiting::Nothing;
    // Cleared before decoding, so a short reply cannot leave the text of an earlier record
    // standing.
    m_configText.clear();
    const auto block = decodeConfigBlock(reply);
    if (!block)
        return emit recordTooShort(QString::fromStdString(shortRecordText(reply.size())));
    m_lastRecords.insert(m_channel.macParts().join(u'-'), *block);
    m_configText = QString::fromStdString(configDisplayText(*block));
    emit recordArrived(*block);
}

} // namespace rmt
