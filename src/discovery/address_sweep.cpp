#include "discovery/address_sweep.h"

#include <algorithm>

namespace rmt {

namespace {
// The end of a sweep whose last probe ended by an event of its link comes
// this much later from the probe's timer.
constexpr int kMoveOnMs = 1;
constexpr std::int16_t kOwnNetworkFirstHost = sweep::kFirstHost;
constexpr std::int16_t kLastProbedHost = sweep::kHighestHost;
} // namespace

AddressSweep::AddressSweep(Session& session, NetServices& net, InputSource inputs)
    : m_session(session), m_net(net), m_inputs(std::move(inputs)) {}

AddressSweep::~AddressSweep() = default;

int AddressSweep::probesInFlight() const {
    return int(std::count_if(m_probes.begin(), m_probes.end(),
                             [](const std::unique_ptr<Probe>& p) { return p->host >= 0; }));
}

QString AddressSweep::toggle() {
    if (m_sweepToggle) {
        const QString at = stopPoint();
        endAllProbes();
        m_sweepHost = kNoHostLeft;
        m_sweepToggle = false;
        m_stopping = true;
        m_stopAt = at;
        return {};
    }
    const SweepInputs inputs = m_inputs();
    if (!inputs.problem.isEmpty())
        return inputs.problem;
    m_session.foundCount = 0;
    m_firstHost = inputs.firstHost;
    m_lastHost = std::min(inputs.lastHost, kLastProbedHost);
    m_probesAtOnce =
        std::clamp(inputs.probesAtOnce, 1, std::max(1, m_session.settings.maxSweepProbes));
    m_network = inputs.network;
    m_hostTimeMs = inputs.hostTimeMs;
    m_sweepHost = m_firstHost;
    m_sweepToggle = true;
    m_sweepRunning = true;
    m_stopping = false;
    m_done = 0;
    m_found = 0;
    m_lastAddress.clear();
    m_startMs = m_net.elapsedMs();
    emit started();
    return {};
}

void AddressSweep::search() {
    if (!m_sweepRunning)
        return;
    for (int i = 0; i < m_probesAtOnce && m_sweepHost <= m_lastHost; ++i) {
        Probe& probe = probeSlot(std::size_t(i));
        if (probe.host >= 0)
            continue;
        launch(probe);
        if (!m_sweepRunning)
            return; // an input turned bad
    }
    if (m_sweepHost > m_lastHost && probesInFlight() == 0)
        return finish();
    reportProgress();
}

void AddressSweep::stop() {
    if (!m_sweepToggle)
        return;
    toggle();
    search();
}

void AddressSweep::abandon() {
    if (m_sweepRunning)
        reset();
}

AddressSweep::Probe& AddressSweep::probeSlot(std::size_t index) {
    while (m_probes.size() <= index) {
        auto probe = std::make_unique<Probe>();
        probe->link = m_net.makeProbeLink();
        probe->timer = m_net.makeTimer();
        const QString name = QStringLiteral("SweepProbe%1").arg(m_probes.size() + 1);
        probe->link->setObjectName(name);
        probe->timer->setObjectName(name);
        Probe& p = *probe;
        connect(p.link.get(), &TcpLink::connected, this, [this, &p] { accepted(p); });
        connect(p.link.get(), &TcpLink::errorOccurred, this, [this, &p] { ended(p); });
        connect(p.link.get(), &TcpLink::closedByPeer, this, [this, &p] { ended(p); });
        connect(p.timer.get(), &IntervalTimer::tick, this, [this, &p] { tick(p); });
        m_probes.push_back(std::move(probe));
    }
    return *m_probes[index];
}

void AddressSweep::launch(Probe& probe) {
    const SweepInputs inputs = m_inputs();
    if (!inputs.problem.isEmpty()) {
        reset();
        return emit refused(inputs.problem);
    }
    m_network = inputs.network;
    m_hostTimeMs = inputs.hostTimeMs;
    probe.host = m_sweepHost;
    m_sweepHost += 1;
    m_lastAddress = addressOf(probe.host);
    TcpLink& link = *probe.link;
    link.close();
    link.setRemoteHost(m_lastAddress);
    link.setRemotePort(m_session.settings.readerPort);
    restartTimer(*probe.timer, m_hostTimeMs);
    emit probing(m_lastAddress);
    link.connectToRemote();
}

// A host that accepts is a find; the probe carries nothing and is closed at once.
void AddressSweep::accepted(Probe& probe) {
    if (probe.host < 0)
        return;
    const int host = probe.host;
    const QString address = probe.link->remoteHost();
    ++m_found;
    emit hostFound(host, address);
    ended(probe);
}

// Refused, unreachable or closed at once: the host is done, and the next one
// goes out at once on another link, as this one is inside its own event.
void AddressSweep::ended(Probe& probe) {
    if (probe.host < 0)
        return;
    probe.link->close();
    probe.host = -1;
    ++m_done;
    putToRest(*probe.timer);
    if (!m_sweepRunning)
        return;
    if (m_sweepHost > m_lastHost) {
        // The last probe to end completes the sweep from its timer, so the
        // completion never runs inside a link's event.
        if (probesInFlight() == 0)
            restartTimer(*probe.timer, kMoveOnMs);
        return reportProgress();
    }
    for (int i = 0; i <= m_probesAtOnce; ++i) {
        Probe& other = probeSlot(std::size_t(i));
        if (&other != &probe && other.host < 0) {
            launch(other);
            break;
        }
    }
    if (m_sweepRunning)
        reportProgress();
}

// The probe's time is up, or the sweep's end is due: the link takes the next
// host, or the sweep completes once the last probe has ended.
void AddressSweep::tick(Probe& probe) {
    putToRest(*probe.timer);
    const bool timedOut = probe.host >= 0;
    if (timedOut) {
        probe.link->close();
        probe.host = -1;
        ++m_done;
    }
    if (!m_sweepRunning)
        return;
    if (m_sweepHost <= m_lastHost)
        launch(probe);
    else if (probesInFlight() == 0)
        return finish();
    if (m_sweepRunning && timedOut)
        reportProgress();
}

void AddressSweep::endAllProbes() {
    for (const std::unique_ptr<Probe>& p : m_probes) {
        p->link->close();
        putToRest(*p->timer);
        p->host = -1;
    }
}

void AddressSweep::finish() {
    const bool stoppedByUser = m_stopping;
    const int found = m_found;
    const qint64 elapsed = m_net.elapsedMs() - m_startMs;
    const QString at = m_stopAt;
    reset();
    if (stoppedByUser)
        emit stopped(at, found);
    else
        emit completed(found, elapsed);
}

// What every end of a sweep leaves behind, completed, stopped or refused.
void AddressSweep::reset() {
    endAllProbes();
    m_sweepRunning = false;
    m_sweepToggle = false;
    m_stopping = false;
    m_sweepHost = kOwnNetworkFirstHost;
}

// The lowest host whose probe had not ended: every host below it is done.
QString AddressSweep::stopPoint() const {
    int lowest = std::min<int>(m_sweepHost, m_lastHost);
    for (const std::unique_ptr<Probe>& p : m_probes)
        if (p->host >= 0)
            lowest = std::min(lowest, p->host);
    return addressOf(lowest);
}

void AddressSweep::reportProgress() {
    SweepProgress progress;
    progress.done = m_done;
    progress.toProbe = std::max(0, m_lastHost - m_firstHost + 1);
    progress.found = m_found;
    progress.lastAddress = m_lastAddress;
    const int left = progress.toProbe - m_done;
    const qint64 elapsed = m_net.elapsedMs() - m_startMs;
    if (m_done > 0 && elapsed > 0) {
        progress.msLeft = elapsed * left / m_done;
    } else {
        const int rounds = (left + m_probesAtOnce - 1) / m_probesAtOnce;
        progress.msLeft = qint64(rounds) * m_hostTimeMs;
    }
    emit progressed(progress);
}

} // namespace rmt
