#include "discovery/address_sweep.h"

#include "discovery/sweep_inputs.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {
// A resolved probe hands over to the next host through Timerout, so the
// socket is never reopened from inside its own event.
constexpr int kMoveOnMs = 1;
} // namespace

void AddressSweep::scanClicked() {
    MainState& s = m_form.state;
    Controls& c = m_form.controls;
    if (!s.sweepToggle) {
        const SweepInputs inputs = readSweepInputs(c, s.localIpParts);
        if (!inputs.problem.isEmpty())
            return m_form.notices.message(inputs.problem, u"warning"_s);
        // Found hosts get an empty MAC row beside them, so both lists start empty.
        c.list(u"ListIP"_s).clear();
        c.list(u"ListMAC"_s).clear();
        s.foundCount = 0;
        s.sweepHost = inputs.firstHost;
        s.sweepToggle = true;
        c.button(u"Commands"_s).setText(u"STOP"_s);
    } else {
        s.sweepHost = 255;
        c.button(u"Commands"_s).setText(u"SCAN"_s);
        s.sweepToggle = false;
    }
    s.sweepRunning = true;
    c.button(u"peizhi"_s).setText(u"Connect"_s);
    c.button(u"peizhi"_s).setEnabled(false);
    c.button(u"Command9"_s).setEnabled(false);
    search();
}

void AddressSweep::search() {
    if (m_form.state.sweepHost >= 255)
        return complete();
    const SweepInputs inputs = readSweepInputs(m_form.controls, m_form.state.localIpParts);
    if (!inputs.problem.isEmpty()) {
        reset();
        return m_form.notices.message(inputs.problem, u"warning"_s);
    }
    probe(inputs.network, inputs.hostTimeMs);
}

void AddressSweep::probe(const QString& network, int hostTimeMs) {
    MainState& s = m_form.state;
    TcpLink& link = m_form.winsock1;
    link.close();
    restartTimer(m_form.timerout, hostTimeMs);
    const QString address = u"%1.%2"_s.arg(network).arg(s.sweepHost);
    m_form.controls.label(u"SweepStatus"_s).setText(u"IP LIST：Scaning..."_s + address);
    link.setRemoteHost(address);
    link.setRemotePort(m_form.settings.readerPort);
    s.sweepHost += 1;
    link.close();
    link.connectToRemote();
}

void AddressSweep::complete() {
    reset();
    m_form.notices.message(u"scan completed！"_s, u"warning"_s);
    m_form.controls.label(u"SweepStatus"_s).setText(u"IP list：scan completed"_s);
}

// What every end of a sweep leaves behind, completed, stopped or refused.
void AddressSweep::reset() {
    MainState& s = m_form.state;
    m_form.timerout.stop();
    m_form.timerout.setInterval(1000);
    m_form.winsock1.close();
    s.sweepRunning = false;
    s.foundCount = 0;
    s.sweepHost = 2;
    m_form.controls.button(u"Commands"_s).setText(u"SCAN"_s);
    s.sweepToggle = false;
}

void AddressSweep::timeoutTick() {
    m_form.timerout.stop();
    m_form.timerout.setInterval(1000);
    m_form.winsock1.close();
    if (m_form.state.sweepRunning)
        return search();
    m_form.notices.message(u"IP does not exist, please new connection！"_s, u"notes"_s);
}

void AddressSweep::probeConnected() {
    MainState& s = m_form.state;
    Controls& c = m_form.controls;
    c.list(u"ListIP"_s).insertItem(s.foundCount, m_form.winsock1.remoteHost());
    c.list(u"ListMAC"_s).insertItem(s.foundCount, QString());
    s.foundCount += 1;
    moveOn();
}

void AddressSweep::probeFailed() {
    moveOn();
}

void AddressSweep::moveOn() {
    m_form.winsock1.close();
    restartTimer(m_form.timerout, kMoveOnMs);
}

} // namespace rmt
