// In-memory sockets and timers on a manual clock, for behaviour tests of the
// window: clock.advance(1000) fires what is due, in order, and the test plays
// the peers by hand.
#pragma once

#include "net/net_services.h"
#include "net/settings.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <vector>

namespace rmt::test {

// The loopback broadcast and ports that are not the module's real ones, so an
// engine or handler that hard-codes an address or a port fails its test.
inline NetSettings testSettings() {
    NetSettings s;
    s.broadcastAddress = QStringLiteral("127.255.255.255");
    s.discoveryPort = 61000;
    s.localPort = 61001;
    s.readerPort = 51000;
    return s;
}

class FakeTimer;

class ManualClock {
public:
    qint64 now() const { return m_now; }
    // Moves time forward by ms, firing every due tick in time order.
    void advance(qint64 ms);

    void add(FakeTimer* timer) { m_timers.push_back(timer); }
    void remove(FakeTimer* timer);

private:
    qint64 m_now = 0;
    std::vector<FakeTimer*> m_timers;
};

class FakeTimer final : public IntervalTimer {
public:
    explicit FakeTimer(ManualClock& clock);
    ~FakeTimer() override;
    qint64 dueAt() const { return m_dueAt; } // -1 when not ticking
    void fireIfDue(qint64 now);

protected:
    void schedule(int ms) override;
    void cancel() override { m_dueAt = -1; }

private:
    ManualClock& m_clock;
    qint64 m_dueAt = -1;
};

struct SentDatagram {
    QString host;
    quint16 port;
    QByteArray bytes;
    int interfaceIndex = 0; // the interface it was sent through; 0 the route's
};

class FakeNetServices;

// On the any-address, as the real socket: the traffic record takes the PC's
// address from the net's fake adapters (FakeNetServices::sourceFor).
class FakeUdpPort final : public UdpPort {
public:
    FakeUdpPort(TrafficTap& tap, FakeNetServices& net) : UdpPort(tap), m_net(net) {}
    void close() override { m_bound = false; }
    bool bind() override;
    bool isBound() const override { return m_bound; }
    QString errorString() const override { return m_error; }

    // Test side.
    bool failBind = false;  // the local port is held by another program
    bool failSend = false;
    QList<SentDatagram> sent;
    int bindCount = 0;
    // A datagram arrives from sender; delivered only while bound, as a real socket.
    bool deliver(const QByteArray& bytes, const QString& sender);
    // The same, arriving on the interface with that index.
    bool deliverVia(const QByteArray& bytes, const QString& sender, int interfaceIndex);
    void raiseError(const QString& message) { emit errorOccurred(message); }

protected:
    bool sendDatagram(const QByteArray& bytes) override;
    QString boundAddress() const override { return QStringLiteral("0.0.0.0"); }
    quint16 boundPort() const override { return m_bound ? m_boundPort : 0; }
    QString interfaceAddress(int index) const override;
    QString routeSource(const QString& host) const override;

private:
    FakeNetServices& m_net;
    bool m_bound = false;
    quint16 m_boundPort = 0;
    QString m_error;
};

class FakeTcpLink final : public TcpLink {
public:
    enum class State { Closed, Connecting, Connected };

    FakeTcpLink(TrafficTap& tap, const FakeNetServices& net) : TcpLink(tap), m_net(net) {}
    bool isConnected() const override { return m_state == State::Connected; }

    // Test side.
    State state() const { return m_state; }
    QList<QByteArray> sent;
    QStringList connectAttempts; // "host:port", in order
    QStringList* attemptLog = nullptr; // when set, every attempt is added here too
    int closeCount = 0;
    void accept();                        // the peer accepts the pending connect
    void refuse(const QString& why = QStringLiteral("Connection refused"));
    void receive(const QByteArray& chunk); // the peer sends a chunk
    void peerCloses();
    void failOnConnection(const QString& why); // an error on an open connection

protected:
    void open() override;
    bool write(const QByteArray& bytes) override;
    void abort() override;
    QString localAddress() const override;
    quint16 localPort() const override { return 40000; }

private:
    const FakeNetServices& m_net;
    State m_state = State::Closed;
};

class FakeNetServices final : public NetServices {
public:
    std::unique_ptr<UdpPort> makeUdpPort() override;
    std::unique_ptr<TcpLink> makeTcpLink() override;
    std::unique_ptr<TcpLink> makeProbeLink() override;
    std::unique_ptr<IntervalTimer> makeTimer() override;
    QString localIpv4() const override { return localAddress; }
    QList<Adapter> adapters() const override { return adapterList; }
    qint64 elapsedMs() const override { return clock.now(); }

    ManualClock clock;
    QString localAddress = QStringLiteral("192.168.0.10");
    QList<Adapter> adapterList; // the PC's interfaces; none unless a test sets them
    // The PC's address towards host: that of the adapter whose network or
    // broadcast address it is, else 127.0.0.1.
    QString sourceFor(const QString& host) const;
    // The port the next bind to port 0 gets, as an ephemeral port.
    quint16 nextEphemeralPort = 49152;
    // The objects made, in the order the window makes them.
    FakeUdpPort* udp = nullptr;
    // Every UDP port made, in order; null once it is gone.
    QList<QPointer<FakeUdpPort>> udpPorts;
    FakeTcpLink* tcp = nullptr;
    // Every TCP link made (the reader links of many hosts), in order; null
    // once it is gone.
    QList<QPointer<FakeTcpLink>> tcpLinks;
    std::vector<FakeTimer*> timers;
    // The sweep's own links, in the order made, and every attempt on any of
    // them as "host:port" in the order made.
    std::vector<FakeTcpLink*> probes;
    QStringList probeAttempts;
    // The probe link with a connect to host pending; nullptr when there is none.
    FakeTcpLink* probeTo(const QString& host) const;
};

} // namespace rmt::test
