// The write sequence SENDW: the items of the Device Setting (and ID CONFIG)
// frames one step at a time, each started when the module acknowledged the
// one before, ending with the Save command.
#pragma once

#include "config/codec_block.h"
#include "config/codec_items.h"
#include "config/config_channel.h"
#include "config/config_exchange.h"
#include "config/write_order.h"
#include "config/write_stop.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rmt {

class ConfigWrite : public QObject {
    Q_OBJECT
public:
    static constexpr std::int16_t kFirstStepWithIdConfig = 15;
    static constexpr std::int16_t kFirstStep = 14;
    static constexpr std::int16_t kAtRest = 17; // no write has started

    ConfigWrite(Session& session, ConfigChannel& channel, ConfigExchange& exchange);

    // Starts the order at its first step: checks every input first; over TCP,
    // and for a write of some items only, reads the module's settings first;
    // then SENDW.
    void start(WriteOrder order);
    void SENDW();

    std::int16_t configStep() const { return m_configStep; }
    // A step went out and its acknowledgement has not come yet.
    bool awaitingAcknowledgement() const { return m_awaiting; }
    // The payloads of this write that went out, in order: what a read-back checks.
    const std::vector<ConfigPayload>& written() const { return m_written; }
    // The module's settings as read before the first item, when they were.
    const std::optional<ConfigBlock>& recordBefore() const { return m_before; }
    // The Save of this write went unacknowledged: only the read-back can tell
    // whether the module saved.
    bool saveUnacknowledged() const { return m_saveUnacknowledged; }

signals:
    // The module's settings are read before the first item.
    void checkingModule();
    // Item `number` of `count` (Save included) went out; `tryNumber` 1 the first time.
    void stepSent(int number, int count, rmt::ConfigItem item, int tryNumber);
    void stepAcknowledged(const QString& statusText);
    // The module refused the item; the write waits to the end of the item's
    // wait for it to be taken after all.
    void itemRefused(rmt::ConfigItem item);
    // The module was silent for a whole item after answering earlier ones:
    // it may have restarted and lost what it had taken, so the write begins
    // again from its first item (once).
    void restarting(rmt::ConfigItem silentItem, int tries);
    // The module acknowledged Save: the write is complete.
    void saved();
    // Save went unanswered after every try (the TCP link is closed); the
    // read-back decides whether the module saved.
    void saveUnanswered(int tries);
    void stopped(const rmt::WriteStop& why);
    // The acknowledgement of the item a write stopped unanswered at came
    // after all; nothing more was sent for it.
    void lateAcknowledgement(rmt::ConfigItem item);

private:
    void stop(const WriteStop& why);
    int stepWait(ConfigItem item) const;
    bool sends(ConfigItem item) const;
    void chooseModule();
    void readModuleFirst();
    void moduleRead(const ConfigExchange::Reply& reply);
    void sendStep(ConfigItem item, const ConfigPayload& payload);
    void acknowledged(ConfigItem item);
    void unanswered(ConfigItem item, int tries, bool refused);
    ConfigExchange::Handlers stepHandlers(ConfigItem item);
    int itemNumber() const { return static_cast<int>(m_written.size()); }

    Session& m_session;
    ConfigChannel& m_channel;
    ConfigExchange& m_exchange;
    WriteOrder m_order;
    std::int16_t m_configStep = kAtRest; // next step; -1 after a finished write
    bool m_awaiting = false;
    std::vector<ConfigPayload> m_written;
    int m_itemCount = 0; // the items of the write under way, Save included
    std::int16_t m_firstStep = kFirstStep;
    bool m_acknowledgedAny = false; // an item of this write was acknowledged
    bool m_restarted = false;       // the write began again from its first item
    bool m_saveUnacknowledged = false;
    std::optional<ConfigBlock> m_before;
};

} // namespace rmt
