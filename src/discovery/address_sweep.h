// The TCP address sweep of the "direct ip" mode: one connect attempt per host
// number of a /24 network, one at a time on Winsock1, stepped by Timerout.
#pragma once

#include "session/session.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace rmt {

// What the sweep probes, read afresh at the start and before every probe.
struct SweepInputs {
    QString network; // three octets joined by ".", without the trailing dot
    std::int16_t firstHost = 2;
    int hostTimeMs = 300;
    QString problem; // empty when every input is usable; else names the field
};

class AddressSweep : public QObject {
    Q_OBJECT
public:
    static constexpr std::int16_t kNoHostLeft = 255;

    using InputSource = std::function<SweepInputs()>;
    AddressSweep(Session& session, InputSource inputs)
        : m_session(session), m_inputs(std::move(inputs)) {}

    // "SCAN" in TCP mode: starts a sweep from the first host, or, while one
    // runs ("STOP"), lets the next step end it. Returns the problem that
    // keeps a sweep from starting, empty when it starts or stops.
    QString toggle();
    // One step: probe the next host or complete.
    void search();
    bool sweepToggle() const { return m_sweepToggle; }
    bool sweepRunning() const { return m_session.sweepHoldsLink; }
    std::int16_t sweepHost() const { return m_sweepHost; }

    // Timerout and the outcome of the probe in flight on Winsock1.
    void timeoutTick();
    void probeConnected();
    void probeFailed();

signals:
    void started();
    void probing(const QString& address);
    void hostFound(int row, const QString& address);
    // The sweep is over and reset: all hosts probed, or stopped.
    void completed();
    // The sweep is over and reset: an input turned bad while it ran.
    void refused(const QString& problem);

private:
    void probe(const QString& network, int hostTimeMs);
    void reset();
    void moveOn();

    Session& m_session;
    InputSource m_inputs;
    std::int16_t m_sweepHost = 2;
    bool m_sweepToggle = false;
};

} // namespace rmt
