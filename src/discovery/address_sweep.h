// The TCP address sweep of the "direct ip" mode: one connect attempt per host
// number of a /24 network, many at once, each on a link of its own with the
// per-host time as its connect time-out (one link more than may run at once,
// so that the next probe never reopens the link whose event is running). Winsock1 and Timerout are
// never touched, so the reader link and "Connect" work while a sweep runs.
#pragma once

#include "discovery/sweep_values.h"
#include "net/interval_timer.h"
#include "net/net_services.h"
#include "net/tcp_link.h"
#include "protocol/module_values.h"
#include "session/session.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rmt {

class AddressSweep : public QObject {
    Q_OBJECT
public:
    static constexpr std::int16_t kNoHostLeft = 255;

    using InputSource = std::function<SweepInputs()>;
    AddressSweep(Session& session, NetServices& net, InputSource inputs);
    ~AddressSweep() override;

    // "SCAN" in TCP mode: arms a sweep from the first host, or, while one
    // runs ("STOP"), ends every probe at once and leaves no host to probe.
    // Returns the problem that keeps a sweep from starting, empty when it
    // starts or stops. search() then goes on.
    QString toggle();
    // Starts as many probes as may run at once, or completes when no host is
    // left and none is in flight.
    void search();
    // "STOP" in one call; nothing happens when no sweep runs.
    void stop();
    // Ends every probe and resets, reporting nothing (the window closes).
    void abandon();

    bool sweepToggle() const { return m_sweepToggle; }
    bool sweepRunning() const { return m_sweepRunning; }
    std::int16_t sweepHost() const { return m_sweepHost; }
    int probesInFlight() const;

signals:
    void started();
    void probing(const QString& address);
    void progressed(const rmt::SweepProgress& progress);
    // A host accepted: its host number and address. Answers come in any order.
    void hostFound(int host, const QString& address);
    // Every host probed: found of them accepted, in elapsedMs.
    void completed(int found, qint64 elapsedMs);
    // "STOP": every host below `at` was probed; found accepted.
    void stopped(const QString& at, int found);
    // An input turned bad while the sweep ran; every probe has ended.
    void refused(const QString& problem);

private:
    struct Probe {
        std::unique_ptr<TcpLink> link;
        std::unique_ptr<IntervalTimer> timer;
        int host = -1; // the host in flight; -1 when the link is idle
    };

    Probe& probeSlot(std::size_t index);
    void launch(Probe& probe);
    void accepted(Probe& probe);
    void ended(Probe& probe);
    void tick(Probe& probe);
    void endAllProbes();
    void finish();
    void reset();
    void reportProgress();
    QString addressOf(int host) const { return QStringLiteral("%1.%2").arg(m_network).arg(host); }
    QString stopPoint() const;

    Session& m_session;
    NetServices& m_net;
    InputSource m_inputs;
    std::vector<std::unique_ptr<Probe>> m_probes;

    std::int16_t m_sweepHost = 2;
    bool m_sweepToggle = false;
    bool m_sweepRunning = false;
    bool m_stopping = false;
    std::int16_t m_firstHost = sweep::kFirstHost, m_lastHost = sweep::kHighestHost;
    int m_probesAtOnce = 1;
    int m_hostTimeMs = 300;
    QString m_network;
    QString m_lastAddress;
    QString m_stopAt;
    int m_done = 0;
    int m_found = 0; // hosts that accepted
    qint64 m_startMs = 0;
};

} // namespace rmt
