#include "engines/module_read.h"

namespace rmt {

ModuleRead::ModuleRead(EngineHost& host, QString mac) : m_host(host), m_mac(std::move(mac)) {
    Engines& engines = host.engines();
    connect(&engines.read, &ConfigRead::recordArrived, this, [this](const ConfigBlock& block) {
        finish({ExitStatus::Success, block, {}});
    });
    connect(&engines.read, &ConfigRead::recordTooShort, this, [this](const QString& text) {
        finish({ExitStatus::Failed, std::nullopt,
                "the module's record is too short: " + text.toStdString()});
    });
    connect(&engines.read, &ConfigRead::noAnswer, this, [this] {
        finish({ExitStatus::Failed, std::nullopt,
                "no configuration record from " + m_mac.toStdString() + " in " +
                    std::to_string(m_host.settings().times.recordWait / 1000) + " s"});
    });
}

ModuleRead::~ModuleRead() {
    m_host.engines().exchange.cancel();
}

void ModuleRead::start() {
    Engines& engines = m_host.engines();
    m_host.setTarget(m_mac);
    // No address: a record from where the module was found counts no more
    // than any other unless it carries the MAC.
    m_host.setTargetAddress({});
    engines.channel.prepareUdp();
    if (!engines.read.readConfig())
        finish({ExitStatus::NetworkUnusable, std::nullopt,
                "the read request could not be sent to " +
                    m_host.settings().broadcastAddress.toStdString()});
}

void ModuleRead::interrupt() {
    finish({ExitStatus::Interrupted, std::nullopt, "interrupted"});
    m_host.engines().exchange.cancel();
}

void ModuleRead::finish(ModuleRecord outcome) {
    if (m_finished)
        return;
    m_finished = true;
    m_outcome = std::move(outcome);
    emit finished(m_outcome);
}

} // namespace rmt
