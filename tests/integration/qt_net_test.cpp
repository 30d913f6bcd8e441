// The real sockets and timers on loopback: what the handlers rely on.
#include "free_port.h"
#include "net/machine_adapters.h"
#include "net/qt_net.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::StringLiterals;
using rmt::test::freePort;

// Exercises the timer, UDP port and TCP link that QtNetServices makes, with plain Qt sockets on
// loopback playing the far end. Each test makes its own object, puts spies on its signals and then
// waits, because the signals come through the event loop. A short extra wait follows where the
// point is that nothing more arrives. The traffic tests listen on the tap of the shared services
// object instead, and compare its records with what the far end saw.
class QtNetTest : public QObject {
    Q_OBJECT
private slots:
    void timerTicksOneIntervalAfterLastRestart();
    void timerWithIntervalZeroNeverTicks();
    void udpBindFailsWhenPortIsHeld();
    void udpSendOnClosedSocketOpensItForReplies();
    void tcpRefusedConnectIsOneError();
    void tcpChunksAndPeerClose();
    void tcpCloseSilencesEvents();
    void trafficTapSeesBothDirections();
    void trafficNamesThePcsAddressAndBoundPort_data();
    void trafficNamesThePcsAddressAndBoundPort();
    void interfaceAddressAskedOfOneInterface();

private:
    // QtTest runs the slots on one object, so they share these services and their traffic tap. The
    // timers and ports made from it are locals of each test and are gone before it is destroyed.
    rmt::QtNetServices m_net{u"127.0.0.1"_s};
};

void QtNetTest::timerTicksOneIntervalAfterLastRestart() {
    auto timer = m_net.makeTimer();
    QSignalSpy ticks(timer.get(), &rmt::IntervalTimer::tick);
    QElapsedTimer clock;
    clock.start();
    // The first restart would tick at about 100 ms. The second comes at about 50 ms and starts the
    // count afresh, so the tick is due at about 150 ms.
    rmt::restartTimer(*timer, 100);
    QTest::qWait(50);
    rmt::restartTimer(*timer, 100); // a second arrival within the interval
    QVERIFY(ticks.wait(1000));
    const qint64 elapsed = clock.elapsed();
    // 145 leaves 5 ms for a timer that fires a little early, and is still well above the 100 ms at
    // which the dropped first interval would have ended.
    QVERIFY2(elapsed >= 145, qPrintable(QString::number(elapsed)));
    QCOMPARE(ticks.size(), 1);
    timer->stop();
    // Longer than the interval of 100 ms, so a tick that survived stop() would show in the count.
    QTest::qWait(150);
    QCOMPARE(ticks.size(), 1);
}

void QtNetTest::timerWithIntervalZeroNeverTicks() {
    auto timer = m_net.makeTimer();
    QSignalSpy ticks(timer.get(), &rmt::IntervalTimer::tick);
    // A plain QTimer with interval 0 fires on every pass of the event loop. Here 0 means no ticks:
    // the timer is enabled, as asked, but not active, as nothing is being counted.
    timer->setInterval(0);
    timer->start();
    QVERIFY(timer->isEnabled());
    QVERIFY(!timer->isActive());
    QTest::qWait(50);
    QCOMPARE(ticks.size(), 0);
    timer->setInterval(20); // an enabled timer starts counting when given an interval
    QVERIFY(ticks.wait(500));
}

void QtNetTest::udpBindFailsWhenPortIsHeld() {
    const quint16 port = freePort();
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::AnyIPv4, port));
    auto udp = m_net.makeUdpPort();
    udp->setLocalPort(port);
    QVERIFY(!udp->bind());
    QVERIFY(!udp->isBound());
    QVERIFY(!udp->errorString().isEmpty());
    // A failed bind must not spoil the port object: once the holder lets go, the same object binds
    // with the local port it was given before.
    holder.close();
    QVERIFY(udp->bind());
}

void QtNetTest::udpSendOnClosedSocketOpensItForReplies() {
    const quint16 pcPort = freePort(), modulePort = freePort();
    QUdpSocket module;
    QVERIFY(module.bind(QHostAddress(u"127.0.0.2"_s), modulePort));
    auto udp = m_net.makeUdpPort();
    udp->setLocalPort(pcPort);
    udp->setRemoteHost(u"127.0.0.2"_s);
    udp->setRemotePort(modulePort);
    QSignalSpy arrived(udp.get(), &rmt::UdpPort::datagramArrived);

    QVERIFY(!udp->isBound());
    // There is no bind() call before this: send() itself binds the closed socket to the local port
    // set above, and the socket stays bound so that an answer can be heard.
    QVERIFY(udp->send(QByteArray::fromHex("0a")));
    QVERIFY(udp->isBound());
    QTRY_VERIFY(module.hasPendingDatagrams());
    const QNetworkDatagram request = module.receiveDatagram();
    QCOMPARE(request.data(), QByteArray::fromHex("0a"));
    // The module answers to a port, so the request must leave from the one that was set and not
    // from a port picked by the system.
    QCOMPARE(request.senderPort(), pcPort);

    module.writeDatagram(QByteArray::fromHex("0a01"), QHostAddress(u"127.0.0.1"_s), pcPort);
    QVERIFY(arrived.wait(1000));
    QCOMPARE(arrived[0][0].toByteArray(), QByteArray::fromHex("0a01"));
    QCOMPARE(arrived[0][1].toString(), u"127.0.0.2"_s);

    // The socket is still bound here, so it is the unusable remote host alone that makes send()
    // return false.
    udp->setRemoteHost(u"not an address"_s);
    QVERIFY(!udp->send(QByteArray(1, '\0')));
}

void QtNetTest::tcpRefusedConnectIsOneError() {
    auto tcp = m_net.makeTcpLink();
    QSignalSpy errors(tcp.get(), &rmt::TcpLink::errorOccurred);
    QSignalSpy closed(tcp.get(), &rmt::TcpLink::closedByPeer);
    tcp->setRemoteHost(u"127.0.0.3"_s);
    tcp->setRemotePort(freePort()); // nothing listens there
    tcp->connectToRemote();
    QVERIFY(errors.wait(2000));
    // Time for a second error, or a close reported on top of the error, to show up before the
    // counts are compared.
    QTest::qWait(50);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(closed.size(), 0);
    QVERIFY(!tcp->isConnected());
    QVERIFY(!tcp->send("x"));
}

void QtNetTest::tcpChunksAndPeerClose() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(u"127.0.0.2"_s), freePort()));
    auto tcp = m_net.makeTcpLink();
    QSignalSpy connected(tcp.get(), &rmt::TcpLink::connected);
    QSignalSpy data(tcp.get(), &rmt::TcpLink::dataArrived);
    QSignalSpy closed(tcp.get(), &rmt::TcpLink::closedByPeer);
    QSignalSpy errors(tcp.get(), &rmt::TcpLink::errorOccurred);
    tcp->setRemoteHost(u"127.0.0.2"_s);
    tcp->setRemotePort(server.serverPort());
    tcp->connectToRemote();
    QVERIFY(connected.wait(2000));
    // The client can learn of the connection before the server's side has run in the event loop,
    // so the pending connection is waited for.
    QTRY_VERIFY(server.hasPendingConnections());
    // The server owns this socket as its child, so it is not deleted here and must not be used
    // after the server is gone.
    QTcpSocket* peer = server.nextPendingConnection();

    QVERIFY(tcp->send(QByteArray::fromHex("01ffffff")));
    // TCP keeps no message boundaries, so the test waits until all 4 bytes are there and does not
    // count arrivals.
    QTRY_COMPARE(peer->bytesAvailable(), 4);
    peer->write(QByteArray::fromHex("00010aff1005"));
    QVERIFY(data.wait(2000));
    QCOMPARE(tcp->takeAll(), QByteArray::fromHex("00010aff1005"));
    // takeAll() empties the buffer: bytes already handed out do not come a second time.
    QCOMPARE(tcp->takeAll(), QByteArray());

    // QAbstractSocket reports a close by the other side as an error too. The link must turn it
    // into closedByPeer alone, which the empty error spy proves.
    peer->disconnectFromHost();
    QVERIFY(closed.wait(2000));
    QCOMPARE(errors.size(), 0);
    QVERIFY(!tcp->isConnected());
}

void QtNetTest::tcpCloseSilencesEvents() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress(u"127.0.0.2"_s), freePort()));
    auto tcp = m_net.makeTcpLink();
    QSignalSpy connected(tcp.get(), &rmt::TcpLink::connected);
    tcp->setRemoteHost(u"127.0.0.2"_s);
    tcp->setRemotePort(server.serverPort());
    tcp->connectToRemote();
    QVERIFY(connected.wait(2000));
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket* peer = server.nextPendingConnection();
    // These spies start once the link is up, so whatever they count comes from the close() calls
    // below.
    QSignalSpy any(tcp.get(), &rmt::TcpLink::closedByPeer);
    QSignalSpy errors(tcp.get(), &rmt::TcpLink::errorOccurred);
    tcp->close();
    tcp->close(); // harmless twice
    // The peer going to the unconnected state shows that close() really ended the connection and
    // did not merely mute the link.
    QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
    QTest::qWait(50);
    QCOMPARE(any.size(), 0);
    QCOMPARE(errors.size(), 0);
}

void QtNetTest::trafficTapSeesBothDirections() {
    const quint16 port = freePort();
    QUdpSocket module;
    QVERIFY(module.bind(QHostAddress(u"127.0.0.2"_s), port));
    QSignalSpy seen(&m_net.traffic(), &rmt::TrafficTap::observed);
    auto udp = m_net.makeUdpPort();
    udp->setLocalPort(freePort());
    udp->setRemoteHost(u"127.0.0.2"_s);
    udp->setRemotePort(port);
    QVERIFY(udp->send(QByteArray(1, '\0')));
    QTRY_VERIFY(module.hasPendingDatagrams());
    const QNetworkDatagram request = module.receiveDatagram();
    module.writeDatagram(QByteArray::fromHex("0001"), request.senderAddress(), request.senderPort());
    // Both records are awaited together. The request goes out before the module can answer, so
    // index 0 is the sent one and index 1 the received one.
    QTRY_COMPARE(seen.size(), 2);
    const auto sent = seen[0][0].value<rmt::TrafficEvent>();
    const auto received = seen[1][0].value<rmt::TrafficEvent>();
    QCOMPARE(sent.direction, rmt::TrafficEvent::Direction::Sent);
    QCOMPARE(sent.peer(), u"127.0.0.2:%1"_s.arg(port));
    QCOMPARE(received.direction, rmt::TrafficEvent::Direction::Received);
    QCOMPARE(received.bytes, QByteArray::fromHex("0001"));
}

void QtNetTest::trafficNamesThePcsAddressAndBoundPort_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("systemPort"); // the local port left to the system
    QTest::addColumn<bool>("throughLoopback");
    QTest::newRow("unicast, port asked for") << u"127.0.0.2"_s << false << false;
    QTest::newRow("unicast, port of the system") << u"127.0.0.2"_s << true << false;
    QTest::newRow("broadcast by the route") << u"127.255.255.255"_s << true << false;
    QTest::newRow("broadcast through the interface") << u"127.255.255.255"_s << false << true;
}

// The socket is bound to the any-address: the record names the address the
// datagram really left from, and the port the socket really got, both as the
// module sees them; a reply names the address it was sent to.
void QtNetTest::trafficNamesThePcsAddressAndBoundPort() {
    QFETCH(QString, module);
    QFETCH(bool, systemPort);
    QFETCH(bool, throughLoopback);
    // Stays 0 if the adapter list has no loopback entry, and the check after the loop then stops
    // the test.
    int loopbackIndex = 0;
    for (const rmt::Adapter& adapter : rmt::machineAdapters())
        if (adapter.loopback)
            loopbackIndex = adapter.index;
    QVERIFY(loopbackIndex > 0);

    const quint16 modulePort = freePort();
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress::AnyIPv4, modulePort)); // takes the loopback broadcast too
    QSignalSpy seen(&m_net.traffic(), &rmt::TrafficTap::observed);
    auto udp = m_net.makeUdpPort();
    // Port 0 lets the system choose. The chosen port is then known from the datagram the peer
    // receives.
    udp->setLocalPort(systemPort ? 0 : freePort());
    udp->setRemoteHost(module);
    udp->setRemotePort(modulePort);
    // Interface 0 names none and leaves the choice to the route.
    udp->setRemoteInterface(throughLoopback ? loopbackIndex : 0);
    QVERIFY(udp->send(QByteArray(1, '\0')));
    QTRY_VERIFY(peer.hasPendingDatagrams());
    const QNetworkDatagram request = peer.receiveDatagram();
    QCOMPARE(request.senderAddress(), QHostAddress(u"127.0.0.1"_s));
    QVERIFY(request.senderPort() > 0);
    if (!systemPort)
        QCOMPARE(request.senderPort(), udp->localPort());
    // answered to another loopback address of the PC's, which only the
    // datagram's destination tells
    peer.writeDatagram(QByteArray::fromHex("0001"), QHostAddress(u"127.0.0.5"_s),
                       request.senderPort());
    QTRY_COMPARE(seen.size(), 2);
    const auto sent = seen[0][0].value<rmt::TrafficEvent>();
    const auto received = seen[1][0].value<rmt::TrafficEvent>();
    QCOMPARE(sent.direction, rmt::TrafficEvent::Direction::Sent);
    QCOMPARE(sent.localAddress, u"127.0.0.1"_s);
    // Compared with the port the peer saw, not with the one asked for, so the check also holds in
    // the rows where 0 was asked for.
    QCOMPARE(sent.localPort, quint16(request.senderPort()));
    QCOMPARE(received.direction, rmt::TrafficEvent::Direction::Received);
    QCOMPARE(received.localAddress, u"127.0.0.5"_s);
    QCOMPARE(received.localPort, quint16(request.senderPort()));
}

// The traffic record's "sent from" asks one interface for its address, and
// it must be the address the adapter list gives that interface.
void QtNetTest::interfaceAddressAskedOfOneInterface() {
    const QList<rmt::Adapter> adapters = rmt::machineAdapters();
    QVERIFY(!adapters.isEmpty());
    int highest = 0;
    for (const rmt::Adapter& adapter : adapters) {
        // An adapter's index is the key for both lookups, so the two sources must agree for each
        // entry in the list.
        QCOMPARE(rmt::interfaceIpv4(adapter.index), adapter.address);
        highest = std::max(highest, adapter.index);
    }
    QCOMPARE(rmt::interfaceIpv4(0), QString());
    // An index above the highest one listed belongs to no adapter. Like index 0, it must give an
    // empty string and not some other interface's address.
    QCOMPARE(rmt::interfaceIpv4(highest + 1000), QString());
}

QTEST_MAIN(QtNetTest)
#include "qt_net_test.moc"
