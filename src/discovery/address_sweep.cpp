#include "discovery/address_sweep.h"

namespace rmt {

namespace {
// A resolved probe hands over to the next host through Timerout, so the
// socket is never reopened from inside its own event.
constexpr int kMoveOnMs = 1;
constexpr std::int16_t kOwnNetworkFirstHost = 2;
} // namespace

QString AddressSweep::toggle() {
    if (!m_sweepToggle) {
        const SweepInputs inputs = m_inputs();
        if (!inputs.problem.isEmpty())
            return inputs.problem;
        m_session.foundCount = 0;
        m_sweepHost = inputs.firstHost;
        m_sweepToggle = true;
        emit started();
    } else {
        m_sweepHost = kNoHostLeft;
        m_sweepToggle = false;
    }
    m_session.sweepHoldsLink = true;
    return {};
}

void AddressSweep::search() {
    if (m_sweepHost >= kNoHostLeft) {
        reset();
        return emit completed();
    }
    const SweepInputs inputs = m_inputs();
    if (!inputs.problem.isEmpty()) {
        reset();
        return emit refused(inputs.problem);
    }
    probe(inputs.network, inputs.hostTimeMs);
}

void AddressSweep::probe(const QString& network, int hostTimeMs) {
    TcpLink& link = m_session.winsock1;
    link.close();
    restartTimer(m_session.timerout, hostTimeMs);
    const QString address = QStringLiteral("%1.%2").arg(network).arg(m_sweepHost);
    emit probing(address);
    link.setRemoteHost(address);
    link.setRemotePort(m_session.settings.readerPort);
    m_sweepHost += 1;
    link.close();
    link.connectToRemote();
}

// What every end of a sweep leaves behind, completed, stopped or refused.
void AddressSweep::reset() {
    putToRest(m_session.timerout);
    m_session.winsock1.close();
    m_session.sweepHoldsLink = false;
    m_session.foundCount = 0;
    m_sweepHost = kOwnNetworkFirstHost;
    m_sweepToggle = false;
}

void AddressSweep::timeoutTick() {
    putToRest(m_session.timerout);
    m_session.winsock1.close();
    search();
}

void AddressSweep::probeConnected() {
    const int row = m_session.foundCount;
    m_session.foundCount += 1;
    emit hostFound(row, m_session.winsock1.remoteHost());
    moveOn();
}

void AddressSweep::probeFailed() {
    moveOn();
}

void AddressSweep::moveOn() {
    m_session.winsock1.close();
    restartTimer(m_session.timerout, kMoveOnMs);
}

} // namespace rmt
