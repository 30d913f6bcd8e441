#include "fake_net.h"

#include <algorithm>
#include <limits>

namespace rmt::test {

void ManualClock::advance(qint64 ms) {
    const qint64 end = m_now + ms;
    for (;;) {
        qint64 next = std::numeric_limits<qint64>::max();
        for (FakeTimer* t : m_timers)
            if (t->dueAt() >= 0 && t->dueAt() < next)
                next = t->dueAt();
        if (next > end)
            break;
        m_now = next;
        // Copy: a tick may start or stop timers.
        const std::vector<FakeTimer*> timers = m_timers;
        for (FakeTimer* t : timers)
            if (std::find(m_timers.begin(), m_timers.end(), t) != m_timers.end())
                t->fireIfDue(m_now);
    }
    m_now = end;
}

void ManualClock::remove(FakeTimer* timer) {
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

FakeTimer::FakeTimer(ManualClock& clock) : m_clock(clock) { m_clock.add(this); }

FakeTimer::~FakeTimer() { m_clock.remove(this); }

void FakeTimer::schedule(int ms) { m_dueAt = m_clock.now() + ms; }

void FakeTimer::fireIfDue(qint64 now) {
    if (m_dueAt < 0 || m_dueAt > now)
        return;
    m_dueAt = now + interval(); // periodic, unless the tick stops it
    fire();
}

bool FakeUdpPort::bind() {
    ++bindCount;
    if (failBind) {
        m_bound = false;
        m_error = QStringLiteral("The bound address is already in use");
        return false;
    }
    m_bound = true;
    m_boundPort = localPort() ? localPort() : m_net.nextEphemeralPort++;
    return true;
}

QString FakeUdpPort::interfaceAddress(int index) const {
    for (const Adapter& adapter : m_net.adapterList)
        if (adapter.index == index)
            return adapter.address;
    return {};
}

QString FakeUdpPort::routeSource(const QString& host) const {
    return m_net.sourceFor(host);
}

bool FakeUdpPort::sendDatagram(const QByteArray& bytes) {
    if (!m_bound && !bind())
        return false;
    if (failSend)
        return false;
    sent.append({remoteHost(), remotePort(), bytes, remoteInterface()});
    return true;
}

bool FakeUdpPort::deliver(const QByteArray& bytes, const QString& sender) {
    return deliverVia(bytes, sender, 0);
}

bool FakeUdpPort::deliverVia(const QByteArray& bytes, const QString& sender, int interfaceIndex) {
    if (!m_bound)
        return false;
    // Modules answer from the port they listen on.
    arrive(bytes, sender, remotePort(), interfaceIndex);
    return true;
}

QString FakeTcpLink::localAddress() const {
    return m_net.sourceFor(remoteHost());
}

void FakeTcpLink::open() {
    m_state = State::Connecting;
    connectAttempts << QStringLiteral("%1:%2").arg(remoteHost()).arg(remotePort());
    if (attemptLog)
        attemptLog->append(connectAttempts.last());
}

void FakeTcpLink::abort() {
    ++closeCount;
    m_state = State::Closed;
}

bool FakeTcpLink::write(const QByteArray& bytes) {
    sent.append(bytes);
    return true;
}

void FakeTcpLink::accept() {
    if (m_state != State::Connecting)
        return;
    m_state = State::Connected;
    emit connected();
}

void FakeTcpLink::refuse(const QString& why) {
    if (m_state != State::Connecting)
        return;
    m_state = State::Closed;
    emit errorOccurred(why);
}

void FakeTcpLink::receive(const QByteArray& chunk) {
    if (m_state != State::Connected)
        return;
    arrive(chunk);
}

void FakeTcpLink::peerCloses() {
    if (m_state != State::Connected)
        return;
    m_state = State::Closed;
    emit closedByPeer();
}

void FakeTcpLink::failOnConnection(const QString& why) {
    if (m_state != State::Connected)
        return;
    m_state = State::Closed;
    emit errorOccurred(why);
}

std::unique_ptr<UdpPort> FakeNetServices::makeUdpPort() {
    auto port = std::make_unique<FakeUdpPort>(traffic(), *this);
    udp = port.get();
    udpPorts.append(port.get());
    return port;
}

std::unique_ptr<TcpLink> FakeNetServices::makeTcpLink() {
    auto link = std::make_unique<FakeTcpLink>(traffic(), *this);
    tcp = link.get();
    tcpLinks.append(link.get());
    return link;
}

std::unique_ptr<TcpLink> FakeNetServices::makeProbeLink() {
    auto link = std::make_unique<FakeTcpLink>(traffic(), *this);
    link->attemptLog = &probeAttempts;
    probes.push_back(link.get());
    return link;
}

QString FakeNetServices::sourceFor(const QString& host) const {
    for (const Adapter& adapter : adapterList)
        if (adapter.up && (adapter.holds(host) || adapter.broadcast == host))
            return adapter.address;
    return QStringLiteral("127.0.0.1");
}

FakeTcpLink* FakeNetServices::probeTo(const QString& host) const {
    for (FakeTcpLink* link : probes)
        if (link->state() == FakeTcpLink::State::Connecting && link->remoteHost() == host)
            return link;
    return nullptr;
}

std::unique_ptr<IntervalTimer> FakeNetServices::makeTimer() {
    auto timer = std::make_unique<FakeTimer>(clock);
    timers.push_back(timer.get());
    return timer;
}

} // namespace rmt::test
