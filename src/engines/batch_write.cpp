#include "engines/batch_write.h"

#include <QTimer>

namespace rmt {

Verdict notStartedVerdict() {
    return {ExitStatus::Interrupted, "stopped before its turn"};
}

BatchWrite::BatchWrite(EngineHost& first, const NetSettings& settings, int parallel)
    : m_lanes(first, settings, parallel) {}

BatchWrite::~BatchWrite() {
    // The writes go before the hosts they run on.
    m_writes.clear();
}

void BatchWrite::start(std::vector<BatchModule> modules) {
    m_modules = std::move(modules);
    m_done.assign(m_modules.size(), false);
    m_writes.resize(m_modules.size());
    for (std::size_t i = 0; i < m_modules.size(); ++i)
        if (m_modules[i].address.isEmpty())
            settle(i, {ExitStatus::Failed, "did not answer the search or a read by its MAC"});
    m_lanes.start(
        m_modules.size(), [this](std::size_t i) { return m_modules[i].address; },
        [this](std::size_t i, EngineHost& host) { startWrite(i, host); },
        [this](std::size_t i, const std::string& problem) {
            settle(i, {ExitStatus::Failed, problem});
        });
    if (m_modules.empty())
        emit finished();
}

void BatchWrite::startWrite(std::size_t i, EngineHost& host) {
    const BatchModule& module = m_modules[i];
    auto& write = m_writes[i];
    write = std::make_unique<ModuleWrite>(
        host.engines(),
        ConfirmedWrite{{QString::fromStdString(module.mac.text()), module.address}, module.items});
    connect(write.get(), &ModuleWrite::stepSent, this,
            [this, i](int number, int count, ConfigItem item, int tryNumber) {
                emit stepSent(i, number, count, item, tryNumber);
            });
    connect(write.get(), &ModuleWrite::verifying, this, [this, i] { emit verifying(i); });
    // The write ends inside an engine's report: the lane is led on once
    // that report is over.
    connect(write.get(), &ModuleWrite::finished, this, [this, i](const Verdict& verdict) {
        QTimer::singleShot(0, this, [this, i, verdict] {
            m_writes[i].reset();
            settle(i, verdict);
            m_lanes.next(i);
        });
    });
    write->start();
}

void BatchWrite::settle(std::size_t module, const Verdict& verdict) {
    if (m_done[module])
        return;
    m_done[module] = true;
    ++m_settled;
    emit settled(module, verdict);
    if (isFinished())
        emit finished();
}

void BatchWrite::stop() {
    for (const std::size_t i : m_lanes.takeWaiting())
        settle(i, notStartedVerdict());
}

void BatchWrite::stopNow() {
    stop();
    for (const auto& write : m_writes)
        if (write)
            write->stop();
}

} // namespace rmt
