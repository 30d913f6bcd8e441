#include "engines/module_write.h"

#include "site/assign_check.h"
#include "config/codec_items.h"

namespace rmt {

namespace {

std::string itemText(ConfigItem item) {
    return std::string(optionName(item));
}

std::string sendProblem(SendStatus status) {
    switch (status) {
    case SendStatus::NotConnected:
        return "the TCP connection to the module is gone";
    case SendStatus::NoTarget:
        return "no module to send to";
    default:
        return "the network did not take the frame";
    }
}

std::string differencesText(const std::vector<ReadBackDifference>& differences) {
    std::string text;
    for (const ReadBackDifference& difference : differences)
        text += (text.empty() ? "" : "; ") + describeDifference(difference);
    return "read back differs: " + text;
}

} // namespace

std::string stopReason(const WriteStop& why) {
    switch (why.cause) {
    case WriteStop::Cause::BadInput:
        return why.fault ? describeFault(*why.fault) : "a value cannot be sent";
    case WriteStop::Cause::BadTarget:
        return "\"" + why.mac.toStdString() + "\" is no MAC address";
    case WriteStop::Cause::NotSent:
        return sendProblem(why.send);
    case WriteStop::Cause::Refused:
        return "the module refused " + itemText(why.refused);
    case WriteStop::Cause::Unanswered:
        return "no acknowledgement of " + itemText(why.refused) + " after " +
               std::to_string(why.tries) + " tries";
    case WriteStop::Cause::NoRecord:
        return "the module did not send its settings before the write; nothing was written";
    case WriteStop::Cause::WrongModule:
        return "the module at " + why.address.toStdString() + " is " + why.found.toStdString() +
               ", not " + why.mac.toStdString() + "; nothing was written";
    }
    return {};
}

ModuleWrite::ModuleWrite(EngineHost& host, QString mac, ItemSet items, QString address)
    : m_host(host), m_mac(std::move(mac)), m_items(std::move(items)),
      m_address(std::move(address)) {
    Engines& engines = host.engines();
    connect(&engines.write, &ConfigWrite::stepSent, this, &ModuleWrite::stepSent);
    connect(&engines.write, &ConfigWrite::saved, this, &ModuleWrite::verifying);
    connect(&engines.write, &ConfigWrite::stopped, this,
            [this](const WriteStop& why) { fail(stopReason(why)); });
    connect(&engines.read, &ConfigRead::readBackUnanswered, this, [this] {
        fail("saved, not verified: no answer in " +
             std::to_string(m_host.settings().times.readBackWait / 1000) + " s");
    });
    connect(&engines.read, &ConfigRead::saveFailed, this, [this](bool recordRead) {
        fail(recordRead ? "no acknowledgement of save, and the module holds other settings"
                        : "no acknowledgement of save, and no answer to the read-back");
    });
    connect(&engines.read, &ConfigRead::readBackDiffers, this,
            [this](const std::vector<ReadBackDifference>& differences) {
                std::string reason = differencesText(differences);
                if (const auto record = m_host.engines().read.lastRecord(m_mac))
                    if (const std::string assign = assignMismatch(m_items, *record);
                        !assign.empty())
                        reason += "; " + assign;
                fail(reason);
            });
    connect(&engines.read, &ConfigRead::verified, this, [this] {
        const auto record = m_host.engines().read.lastRecord(m_mac);
        const std::string assign = record ? assignMismatch(m_items, *record) : std::string();
        if (!assign.empty())
            return fail("read back differs: " + assign);
        pass(record);
    });
}

ModuleWrite::~ModuleWrite() {
    m_host.engines().exchange.cancel();
}

void ModuleWrite::start() {
    Engines& engines = m_host.engines();
    m_host.setTarget(m_mac);
    m_host.setTargetAddress(m_address);
    m_host.setItems(m_items);
    engines.session.leaveReaderLink();
    engines.write.chooseFirstStep(true);
    engines.write.chooseItems(m_items.items);
    if (engines.session.transport == Transport::Udp)
        engines.channel.prepareUdp();
    engines.write.start();
}

void ModuleWrite::abandon(std::string reason) {
    fail(std::move(reason));
    m_host.engines().exchange.cancel();
}

void ModuleWrite::fail(std::string reason) {
    if (m_finished)
        return;
    m_finished = true;
    m_verdict = {ExitStatus::Failed, std::move(reason)};
    emit finished(m_verdict);
}

void ModuleWrite::pass(std::optional<ConfigBlock> readBack) {
    if (m_finished)
        return;
    m_finished = true;
    m_verdict = {ExitStatus::Success, {}, std::move(readBack)};
    emit finished(m_verdict);
}

} // namespace rmt
