#include "engines/module_read.h"

#include "engines/engine_parts.h"

namespace rmt {

ModuleRead::ModuleRead(Engines& engines, QString mac, int waitMs)
    : m_engines(engines), m_mac(std::move(mac)), m_waitMs(waitMs) {
    connect(&engines.parts().read, &ConfigRead::recordArrived, this,
            [this](const ConfigBlock& block) {
                finish({ExitStatus::Success, block, {}});
            });
    connect(&engines.parts().read, &ConfigRead::recordTooShort, this, [this](const QString& text) {
        finish({ExitStatus::Failed, std::nullopt,
                "the module's record is too short: " + text.toStdString()});
    });
    connect(&engines.parts().read, &ConfigRead::noAnswer, this, [this] {
        finish({ExitStatus::Failed, std::nullopt,
                "no configuration record from " + m_mac.toStdString() + " in " +
                    std::to_string(m_waitMs / 1000) + " s"});
    });
}

ModuleRead::~ModuleRead() {
    m_engines.parts().exchange.cancel();
    m_engines.parts().exchange.setAnswerPace(AnswerPace::ReplyTick);
}

void ModuleRead::start() {
    // No window text follows a read by MAC: the record is taken as it comes.
    m_engines.parts().exchange.setAnswerPace(AnswerPace::AtOnce);
    m_engines.parts().channel.prepareUdp();
    // No address: a record from where the module was found counts no more
    // than any other unless it carries the MAC.
    if (!m_engines.parts().read.readConfig({m_mac, {}}, m_waitMs))
        finish({ExitStatus::NetworkUnusable, std::nullopt,
                "the read request could not be sent to " +
                    m_engines.parts().session.settings.broadcastAddress.toStdString()});
}

void ModuleRead::interrupt() {
    finish({ExitStatus::Interrupted, std::nullopt, "interrupted"});
    m_engines.parts().exchange.cancel();
}

void ModuleRead::finish(ModuleRecord outcome) {
    if (m_finished)
        return;
    m_finished = true;
    m_outcome = std::move(outcome);
    emit finished(m_outcome);
}

} // namespace rmt
