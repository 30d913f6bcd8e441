// "Read Config" and the read-back after Save: the read request sent again
// until a record comes or the wait runs out, the decoding of the record, and
// the comparison of what the module holds after Save with what it should.
#pragma once

#include "config/codec_block.h"
#include "config/codec_verify.h"
#include "config/config_channel.h"
#include "config/config_exchange.h"
#include "config/config_write.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace rmt {

class ConfigRead : public QObject {
    Q_OBJECT
public:
    ConfigRead(Session& session, ConfigChannel& channel, ConfigExchange& exchange,
               ConfigWrite& write);

    // Sends the read request to this module; false when it could not go out.
    // The request goes out again until a record comes or waitMs (the
    // settings' record wait when none is given) is over.
    bool readConfig(const ConfigTarget& module, std::optional<int> waitMs = {});
    bool awaitingRecord() const { return m_awaiting != Awaiting::Nothing; }

    // The display text of the last record; empty after any other reply.
    const QString& configText() const { return m_configText; }
    // The last record read from the module with this MacText, by "Read
    // Config" or a read-back.
    std::optional<ConfigBlock> lastRecord(const QString& mac) const;

signals:
    // No record came in the whole wait: the TCP connection is closed.
    void noAnswer();
    void recordArrived(const rmt::ConfigBlock& block);
    void recordTooShort(const QString& text);
    // The read-back after Save: every written item the record carries
    // matches and nothing else changed; some differ; or no record came.
    void verified();
    void readBackDiffers(const std::vector<rmt::ReadBackDifference>& differences);
    void readBackUnanswered();
    // Save went unacknowledged and the read-back shows the module did not
    // take the write (or did not answer at all): the write failed.
    void saveFailed(bool recordRead);

private:
    enum class Awaiting { Nothing, Record, ReadBack };
    void readBack();
    void readBackArrived(const ConfigBlock& block);
    void recordReceived(Bytes reply);

    Session& m_session;
    ConfigChannel& m_channel;
    ConfigExchange& m_exchange;
    ConfigWrite& m_write;
    Awaiting m_awaiting = Awaiting::Nothing;
    QString m_configText;
    QMap<QString, ConfigBlock> m_lastRecords; // by MacText
};

} // namespace rmt
