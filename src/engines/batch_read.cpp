#include "engines/batch_read.h"

#include <QTimer>

namespace rmt {

BatchRead::BatchRead(EngineHost& first, const NetSettings& settings, int parallel, int waitMs)
    : m_lanes(first, settings, parallel), m_waitMs(waitMs) {}

BatchRead::~BatchRead() {
    // The reads go before the hosts they run on.
    m_reads.clear();
}

void BatchRead::start(const QStringList& macs) {
    m_macs = macs;
    const std::size_t count = std::size_t(macs.size());
    m_outcomes.assign(count, {ExitStatus::Failed, std::nullopt, {}});
    m_done.assign(count, false);
    m_reads.resize(count);
    m_lanes.start(
        count, [this](std::size_t i) { return m_macs[qsizetype(i)].toUpper(); },
        [this](std::size_t i, EngineHost& host) { startRead(i, host); },
        [this](std::size_t i, const std::string& problem) {
            settle(i, {ExitStatus::NetworkUnusable, std::nullopt, problem});
        });
    if (count == 0)
        emit finished();
}

void BatchRead::startRead(std::size_t i, EngineHost& host) {
    auto& read = m_reads[i];
    read = std::make_unique<ModuleRead>(host.engines(), m_macs[qsizetype(i)], m_waitMs);
    // The read ends inside an engine's report: the lane is led on once that
    // report is over.
    connect(read.get(), &ModuleRead::finished, this, [this, i](const ModuleRecord& outcome) {
        QTimer::singleShot(0, this, [this, i, outcome] {
            m_reads[i].reset();
            settle(i, outcome);
            m_lanes.next(i);
        });
    });
    read->start();
}

void BatchRead::settle(std::size_t module, const ModuleRecord& outcome) {
    if (m_done[module])
        return;
    m_done[module] = true;
    m_outcomes[module] = outcome;
    ++m_settled;
    emit settled(module, outcome);
    if (isFinished())
        emit finished();
}

void BatchRead::stop() {
    for (const std::size_t i : m_lanes.takeWaiting())
        settle(i, {ExitStatus::Interrupted, std::nullopt, "interrupted"});
    for (const auto& read : m_reads)
        if (read)
            read->interrupt();
}

} // namespace rmt
