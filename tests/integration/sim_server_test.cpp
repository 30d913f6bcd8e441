// The module server in-process, as other tests use it: frames seen, models
// changed while serving, late answers on both sockets, reader connections
// counted and cards pushed, and the timed faults: a restart, a refusal with
// a late acknowledgement, stray datagrams.
#include "free_port.h"
#include "server/module_server.h"

#include <QElapsedTimer>
#include <QSet>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::StringLiterals;
using namespace rmt::sim;
using rmt::test::freePort;

// The server runs inside the test process, so the tests can look at its models and change them
// directly, next to real sockets on loopback. init() runs before each test and gives it a new
// server, so faults and settings do not carry over from one test to the next.
class SimServerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void framesAreSeenWithModuleAndPeer();
    void faultsChangeWhileServing();
    void lateAnswersWaitOnBothSockets();
    void countsConnectionsAndPushesCards();
    void restartIsSilentThenServesTheStoredSettings();
    void refusalComesBeforeTheLateAcknowledgement();
    void junkComesFromItsOwnAddressAndIsBounded();

private:
    std::unique_ptr<ModuleServer> m_server;
    // Kept as a member because the tests take the ports to send to from here.
    ServerOptions m_options;
};

void SimServerTest::init() {
    m_options.modules = 2;
    m_options.firstAddress = QHostAddress(u"127.0.0.30"_s);
    m_options.udpPort = freePort();
    m_options.tcpPort = freePort();
    // The module number in the options counts from 1, while module(), listening() and pushCard()
    // count from 0: this fault for module 2 shows up as listening(1) being false.
    m_options.faults = {{{FaultKind::RefuseTcp}, 2}};
    // The new server is constructed before the previous test's one is destroyed, so for a moment
    // both exist; start() comes after the old one is gone.
    m_server = std::make_unique<ModuleServer>(m_options);
    QString error;
    QVERIFY2(m_server->start(&error), qPrintable(error));
    // A server that is already running turns down a second start.
    QVERIFY(!m_server->start(&error));
}

void SimServerTest::framesAreSeenWithModuleAndPeer() {
    QSignalSpy seen(m_server.get(), &ModuleServer::frameSeen);
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress::LocalHost, 0));
    pc.writeDatagram(QByteArray(1, '\0'), QHostAddress(u"127.0.0.31"_s), m_options.udpPort);
    // One exchange makes two frames, first the request and then the answer, and the indexes below
    // rely on that order.
    QTRY_COMPARE(seen.size(), 2);
    const auto in = seen[0][0].value<ServedFrame>();
    const auto out = seen[1][0].value<ServedFrame>();
    const QString peer = u"127.0.0.1:%1"_s.arg(pc.localPort());
    // Counted from 0: this is the module on 127.0.0.31.
    QCOMPARE(in.module, 1);
    QCOMPARE(in.direction, LogEntry::Direction::Received);
    QCOMPARE(in.peer, peer);
    QCOMPARE(in.bytes, QByteArray(1, '\0'));
    QCOMPARE(out.direction, LogEntry::Direction::Sent);
    // Bytes 2 to 6 are 90 A0 00 00 02 and byte 7 is the leading 00 of the MAC.
    QCOMPARE(out.bytes.toHex(), QByteArray("000090a000000200"));
    QCOMPARE(out.peer, peer);
    // The module's own log holds the same two frames that the signal reported.
    QCOMPARE(m_server->module(1).log().size(), 2u);
    QVERIFY(m_server->listening(0));
    QVERIFY(!m_server->listening(1));
}

void SimServerTest::faultsChangeWhileServing() {
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress::LocalHost, 0));
    // Gathers the addresses that answered within 150 ms and empties the socket for the next round.
    // The list is sorted because the two modules may answer in either order.
    auto senders = [&] {
        QTest::qWait(150);
        QStringList from;
        while (pc.hasPendingDatagrams())
            from.append(pc.receiveDatagram().senderAddress().toString());
        from.sort();
        return from;
    };
    // Set on the live model: the next broadcast already finds module 0 silent, without a new start
    // of the server.
    m_server->module(0).faults().set({FaultKind::NoAnswer, Request::Discovery});
    pc.writeDatagram(QByteArray(1, '\0'), QHostAddress(u"127.255.255.255"_s), m_options.udpPort);
    QCOMPARE(senders(), QStringList{u"127.0.0.31"_s});
    m_server->module(0).faults().clearAll();
    pc.writeDatagram(QByteArray(1, '\0'), QHostAddress(u"127.255.255.255"_s), m_options.udpPort);
    QCOMPARE(senders(), (QStringList{u"127.0.0.30"_s, u"127.0.0.31"_s}));
}

void SimServerTest::lateAnswersWaitOnBothSockets() {
    m_server->module(0).faults().set({FaultKind::LateAnswer, Request::Any, 250});
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress::LocalHost, 0));
    QElapsedTimer clock;
    clock.start();
    pc.writeDatagram(QByteArray(1, '\0'), QHostAddress(u"127.0.0.30"_s), m_options.udpPort);
    QTRY_VERIFY(pc.hasPendingDatagrams());
    // The delay is 250 ms; 10 ms are allowed for inexact timers.
    QVERIFY2(clock.elapsed() >= 240, qPrintable(QString::number(clock.elapsed())));

    QTcpSocket reader;
    reader.connectToHost(QHostAddress(u"127.0.0.30"_s), m_options.tcpPort);
    QVERIFY(reader.waitForConnected(3000));
    // Restarted once the connection is up, so the time spent connecting cannot pass for the delay.
    clock.restart();
    reader.write(QByteArray::fromHex("55AAFF01FFAA55"));
    QTRY_COMPARE(reader.bytesAvailable(), 2);
    QVERIFY2(clock.elapsed() >= 240, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(reader.readAll().toHex(), QByteArray("0000"));
}

void SimServerTest::countsConnectionsAndPushesCards() {
    QCOMPARE(m_server->openConnections(0), 0);
    QTcpSocket first;
    QTcpSocket second;
    for (QTcpSocket* s : {&first, &second}) {
        s->connectToHost(QHostAddress(u"127.0.0.30"_s), m_options.tcpPort);
        QVERIFY(s->waitForConnected(3000));
    }
    // A client can see its connection as made before the server has taken it in, so the count is
    // waited for. A card pushed too early would miss a connection.
    QTRY_COMPARE(m_server->openConnections(0), 2);
    QCOMPARE(m_server->pushCard(0, "12345678"), 2);
    // Nine digits fit neither card length, 8 or 10, so the card goes to no connection.
    QCOMPARE(m_server->pushCard(0, "123456789"), 0);
    QTRY_COMPARE(second.bytesAvailable(), 12);
    QCOMPARE(first.readAll(), QByteArray("\x02" "12345678\r\n\x03"));
    first.disconnectFromHost();
    // The server notices the closed connection only when its events are handled; until then the
    // count would still be 2.
    QTRY_COMPARE(m_server->openConnections(0), 1);
    QCOMPARE(m_server->pushCard(0, "1234567890"), 1);
    // Nothing has been read from this socket yet, so the first card's 12 bytes are still there and
    // the ten-digit card adds 14.
    QTRY_COMPARE(second.bytesAvailable(), 12 + 14);
    QCOMPARE(m_server->pushCard(1, "12345678"), 0); // refused TCP: no connections
}

namespace {

// Module 1 of the server is addressed by MAC bytes 2 to 6: 90 A0 00 00 01.
QByteArray toModule1(const char* payload) { return QByteArray::fromHex(QByteArray("0190A0000001") + payload); }

// The PC's UDP socket on 127.0.0.1: every datagram it gets, with its arrival time.
struct Pc {
    Pc() {
        QVERIFY(socket.bind(QHostAddress::LocalHost, 0));
        // The start point does not matter, as the tests only compare the difference between two
        // arrivals.
        clock.start();
        QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
            while (socket.hasPendingDatagrams()) {
                received.append(socket.receiveDatagram());
                // Appended together with the datagram, so arrivals[i] belongs to received[i].
                arrivals.append(clock.elapsed());
            }
        });
    }
    QUdpSocket socket;
    QElapsedTimer clock;
    QList<QNetworkDatagram> received;
    QList<qint64> arrivals;
};

} // namespace

// The module answers the save, drops its reader connection, answers nothing
// for a second (no datagram, no connect; the late acknowledgement of an item
// before the save is lost too), and comes back on the address it is served
// on with the settings it stored, though they name another address.
void SimServerTest::restartIsSilentThenServesTheStoredSettings() {
    const QHostAddress module(u"127.0.0.30"_s);
    m_server->module(0).faults().set({FaultKind::Restart, Request::Save, 1000});
    // The item is refused at once and acknowledged 150 ms later. By then the save has begun the
    // restart, which is how the acknowledgement gets lost.
    m_server->module(0).faults().set({FaultKind::RefuseThenAck, Request::LocalIp, 150});
    QTcpSocket reader;
    reader.connectToHost(module, m_options.tcpPort);
    QVERIFY(reader.waitForConnected(3000));
    // The connection has to be known to the server before the save, so that the restart has one to
    // drop.
    QTRY_COMPARE(m_server->openConnections(0), 1);
    Pc pc;
    pc.socket.writeDatagram(toModule1("010A000005"), module, m_options.udpPort); // local IP 10.0.0.5
    pc.socket.writeDatagram(toModule1("FFFFFFFFFF"), module, m_options.udpPort);
    QTRY_COMPARE(pc.received.size(), 2);
    // The item's refusal, 01 00. The address is taken all the same, as the record read after the
    // restart shows.
    QCOMPARE(pc.received[0].data().toHex(), QByteArray("0100"));
    QCOMPARE(pc.received[1].data().toHex(), QByteArray("ff01"));
    QTRY_COMPARE(reader.state(), QAbstractSocket::UnconnectedState);

    QVERIFY(!m_server->listening(0));
    QTcpSocket meanwhile;
    meanwhile.connectToHost(module, m_options.tcpPort);
    pc.socket.writeDatagram(QByteArray(1, '\0'), module, m_options.udpPort);
    pc.socket.writeDatagram(toModule1("0404FFFFFF"), module, m_options.udpPort);
    // Longer than the 150 ms of the late acknowledgement and well within the second of silence, so
    // the count that follows covers the acknowledgement, the discovery and the work mode item at
    // once.
    QTest::qWait(300);
    QCOMPARE(pc.received.size(), 2);
    // Neither accepted nor refused: to a client the module looks absent, not like one with a
    // closed port.
    QCOMPARE(meanwhile.state(), QAbstractSocket::ConnectingState);

    QTRY_VERIFY_WITH_TIMEOUT(m_server->listening(0), 3000);
    pc.socket.writeDatagram(QByteArray(1, '\0'), module, m_options.udpPort);
    pc.socket.writeDatagram(toModule1("0AFFFFFFFF"), module, m_options.udpPort);
    QTRY_COMPARE(pc.received.size(), 4);
    QCOMPARE(pc.received[2].senderAddress(), module);
    QCOMPARE(pc.received[2].data().toHex(), QByteArray("000090a000000100"));
    QCOMPARE(pc.received[3].data().mid(40, 4).toHex(), QByteArray("0a000005"));
    QCOMPARE(pc.received[3].data()[0], '\0'); // the work mode sent while it was gone was not taken
    QCOMPARE(m_server->module(0).pendingConfig(), m_server->module(0).storedConfig());
    // A connect still trying when the module is back gets through.
    QTRY_COMPARE_WITH_TIMEOUT(meanwhile.state(), QAbstractSocket::ConnectedState, 5000);
    // An answer to a request shows that the connection is served and not merely open.
    meanwhile.write(QByteArray::fromHex("01FFFFFF"));
    QTRY_COMPARE(meanwhile.bytesAvailable(), 6);
}

void SimServerTest::refusalComesBeforeTheLateAcknowledgement() {
    const QHostAddress module(u"127.0.0.30"_s);
    // Request::Any covers the items on both sockets, so the one fault serves both halves of the
    // test.
    m_server->module(0).faults().set({FaultKind::RefuseThenAck, Request::Any, 300});
    Pc pc;
    pc.socket.writeDatagram(toModule1("051027FFFF"), module, m_options.udpPort);
    QTRY_COMPARE(pc.received.size(), 2);
    QCOMPARE(pc.received[0].data().toHex(), QByteArray("0500"));
    QCOMPARE(pc.received[1].data().toHex(), QByteArray("0501"));
    // Of the 300 ms, 20 are allowed for inexact timers.
    QVERIFY2(pc.arrivals[1] - pc.arrivals[0] >= 280, qPrintable(QString::number(pc.arrivals[1] - pc.arrivals[0])));
    // The value is taken despite the refusal: 10 27, low byte first, is 0x2710 or 10000.
    QCOMPARE(m_server->module(0).pendingConfig().port, 10000);

    // The same on the reader connection, where the items travel bare.
    QTcpSocket reader;
    reader.connectToHost(module, m_options.tcpPort);
    QVERIFY(reader.waitForConnected(3000));
    QElapsedTimer clock;
    clock.start();
    reader.write(QByteArray::fromHex("0404FFFFFF"));
    QTRY_COMPARE(reader.bytesAvailable(), 2);
    // Reading the refusal empties the buffer, so the next wait for two bytes can only be met by
    // the acknowledgement.
    QCOMPARE(reader.readAll().toHex(), QByteArray("0400"));
    // Taken when the test notices the refusal, which may be a little after it came. The gap can
    // therefore look shorter than it was, and the limit below is 250 rather than 280.
    const qint64 refused = clock.elapsed();
    QTRY_COMPARE(reader.bytesAvailable(), 2);
    QCOMPARE(reader.readAll().toHex(), QByteArray("0401"));
    QVERIFY2(clock.elapsed() - refused >= 250, qPrintable(QString::number(clock.elapsed() - refused)));
    QCOMPARE(m_server->module(0).pendingConfig().workMode, 4);
}

// Nothing before the PC has spoken; then about RATE a second, all from the
// junk's address on the modules' UDP port, of every kind; none after the stop.
void SimServerTest::junkComesFromItsOwnAddressAndIsBounded() {
    // A second server beside the one from init(), on other addresses and ports, because this one
    // needs the fault from its start.
    ServerOptions options;
    options.modules = 2;
    options.firstAddress = QHostAddress(u"127.0.0.40"_s);
    options.udpPort = freePort();
    options.tcpPort = freePort();
    options.faults = {{{FaultKind::Junk, Request::Any, 200}, 0}};
    auto server = std::make_unique<ModuleServer>(options);
    QString error;
    QVERIFY2(server->start(&error), qPrintable(error));
    // No junk address is set in the options, so the server takes the one after its two modules,
    // which are on .40 and .41.
    const QHostAddress junkAddress(u"127.0.0.42"_s);
    QCOMPARE(server->junkAddress(), junkAddress);

    Pc pc;
    // At 200 a second this wait would bring about 40 datagrams if the junk did not hold back until
    // the PC has spoken.
    QTest::qWait(200);
    QCOMPARE(pc.received.size(), 0);
    QElapsedTimer clock;
    clock.start();
    pc.socket.writeDatagram(QByteArray(1, '\0'), QHostAddress(u"127.0.0.41"_s), options.udpPort);
    QTest::qWait(1000);
    // Read before the server is destroyed. No events are handled between the two lines, so the
    // number is final.
    const qint64 sent = server->junkSent();
    server.reset();
    // Taken after the stop, so the upper bound below covers the whole time in which junk could be
    // sent.
    const qint64 elapsed = clock.elapsed();
    // Datagrams already sent may still wait in the PC's socket. They are taken in first; after
    // that the total must not change any more.
    QTest::qWait(100);
    const qsizetype total = pc.received.size();
    QTest::qWait(100);
    QCOMPARE(pc.received.size(), total);

    int junk = 0;
    QSet<qsizetype> sizes;
    for (const QNetworkDatagram& d : std::as_const(pc.received)) {
        // Both the address and the content must match, so junk that merely looks like a discovery
        // reply is still counted as junk.
        if (d.senderAddress() == QHostAddress(u"127.0.0.41"_s) && d.data().toHex() == "000090a000000200")
            continue; // the discovery reply
        QCOMPARE(d.senderAddress(), junkAddress);
        QCOMPARE(d.senderPort(), int(options.udpPort));
        sizes.insert(d.data().size());
        ++junk;
    }
    // Every datagram the server counted has arrived, and nothing else has.
    QCOMPARE(junk, int(sent));
    // The upper bound is the rate over the elapsed time plus 10: after 1000 ms that is 210. The
    // lower one is half the rate, which leaves room for a slow machine.
    QVERIFY2(junk >= 100 && junk <= 200 * elapsed / 1000 + 10,
             qPrintable(u"%1 in %2 ms"_s.arg(junk).arg(elapsed)));
    // The sizes of the real answers: 2 bytes for an acknowledgement, 8 for a discovery reply and
    // 256 for a settings record.
    for (qsizetype size : {2, 8, 256})
        QVERIFY2(sizes.contains(size), qPrintable(QString::number(size)));
}

QTEST_GUILESS_MAIN(SimServerTest)
#include "sim_server_test.moc"
