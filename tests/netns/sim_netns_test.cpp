// The emulator serving modules inside network namespaces, seen from a pc
// namespace: real broadcast discovery on the real ports, a configuration
// read and a reader connection, all on the namespaces' own addresses; a
// module's TCP port that goes silent for a restart and listens again there.
#include "free_port.h"
#include "netns_emulator.h"
#include "server/module_server.h"
#include "server/netns.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include <memory>

using namespace Qt::StringLiterals;
using rmt::sim::NetnsVisit;
using rmt::test::LabEmulator;
using rmt::test::NetnsLab;

// Sends UDP and TCP requests from the pc namespace to three emulated modules and checks the
// addresses and bytes that come back. initTestCase builds the namespaces, the emulator and one UDP
// socket in the pc namespace, which later tests share; a test that uses that socket clears
// m_received before it sends, then waits for the readyRead handler to fill it. TCP sockets are
// opened under a NetnsVisit by the test that needs them. The restart test runs a ModuleServer of
// its own and leaves the shared emulator alone.
class SimNetnsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void discoveryByBroadcastFindsEachNamespace_data();
    void discoveryByBroadcastFindsEachNamespace();
    void readsConfigurationAndTalksReader();
    void stateNamesTheNamespaces();
    void restartReopensThePortInItsNamespace();
    void cleanupTestCase();

private:
    std::unique_ptr<NetnsLab> m_lab;
    std::unique_ptr<LabEmulator> m_sim;
    QUdpSocket m_pc;
    QList<QNetworkDatagram> m_received;
};

void SimNetnsTest::initTestCase() {
    if (!NetnsLab::canRun())
        QSKIP(NetnsLab::kNeeds);
    m_lab = std::make_unique<NetnsLab>(NetnsLab::processTag(u"s"_s), 3);
    QVERIFY2(m_lab->modules().size() == 3, qPrintable(m_lab->error()));
    m_sim = std::make_unique<LabEmulator>(m_lab->modules(), u"00-90-A0-00-00-01"_s);
    QVERIFY2(m_sim->ready(), qPrintable(m_sim->error()));

    // The PC's socket lives in the pc namespace, on the real reply port.
    NetnsVisit visit(m_lab->pcNamespace());
    QVERIFY2(visit.entered(), qPrintable(visit.error()));
    QVERIFY(m_pc.bind(QHostAddress::AnyIPv4, 60001));
    // The handler empties the socket each time, because QUdpSocket does not signal further
    // datagrams while one is left unread.
    connect(&m_pc, &QUdpSocket::readyRead, this, [this] {
        while (m_pc.hasPendingDatagrams())
            m_received.append(m_pc.receiveDatagram());
    });
}

void SimNetnsTest::discoveryByBroadcastFindsEachNamespace_data() {
    QTest::addColumn<QString>("broadcast");
    QTest::newRow("limited broadcast") << u"255.255.255.255"_s;
    QTest::newRow("subnet broadcast") << NetnsLab::broadcastAddress();
}

void SimNetnsTest::discoveryByBroadcastFindsEachNamespace() {
    QFETCH(QString, broadcast);
    m_received.clear();
    m_pc.writeDatagram(QByteArray(1, '\0'), QHostAddress(broadcast), 60000);
    QTRY_COMPARE(m_received.size(), 3);
    // Three replies may be followed by a surplus one, such as a module answering twice; the pause
    // gives it time to arrive before the count is checked again.
    QTest::qWait(150);
    QCOMPARE(m_received.size(), 3);
    QStringList found;
    for (const QNetworkDatagram& reply : std::as_const(m_received)) {
        // The reply carries the MAC rotated: its first byte stands at offset 7, the other five at
        // offsets 2 to 6. For 00-90-A0-00-00-02 that is 90 A0 00 00 02 followed by 00.
        const QByteArray mac = reply.data().mid(7, 1) + reply.data().mid(2, 5);
        found.append(reply.senderAddress().toString() + u' ' + QString::fromLatin1(mac.toHex('-').toUpper()));
        QCOMPARE(reply.senderPort(), 60000);
    }
    found.sort();
    QCOMPARE(found, (QStringList{u"10.77.0.2 00-90-A0-00-00-01"_s, u"10.77.0.3 00-90-A0-00-00-02"_s,
                                 u"10.77.0.4 00-90-A0-00-00-03"_s}));
}

void SimNetnsTest::readsConfigurationAndTalksReader() {
    m_received.clear();
    m_pc.writeDatagram(QByteArray::fromHex("0190A0000003" "0AFFFFFFFF"), QHostAddress(u"255.255.255.255"_s), 60000);
    QTRY_COMPARE(m_received.size(), 1);
    const QByteArray record = m_received[0].data();
    QCOMPARE(m_received[0].senderAddress(), QHostAddress(u"10.77.0.4"_s));
    QCOMPARE(record.size(), 256);
    QCOMPARE(record.mid(40, 4).toHex('.'), QByteArray("0a.4d.00.04")); // the namespace's own address

    QTcpSocket reader;
    {
        // A socket stays in the namespace it was made in, so the visit need only cover
        // connectToHost; the waiting and reading below work outside it.
        NetnsVisit visit(m_lab->pcNamespace());
        QVERIFY2(visit.entered(), qPrintable(visit.error()));
        reader.connectToHost(QHostAddress(u"10.77.0.3"_s), 50000);
    }
    QVERIFY(reader.waitForConnected(3000));
    reader.write(QByteArray::fromHex("01FFFFFF"));
    QTRY_COMPARE(reader.bytesAvailable(), 6);
    QCOMPARE(reader.readAll().toHex(), QByteArray("00010aff1002"));
    m_sim->command(u"card 2 12345678"_s);
    QCOMPARE(m_sim->readLine(), u"card 12345678 sent on 1 connection(s)"_s);
    // The readAll above emptied the buffer, so these 12 bytes are the card's alone.
    QTRY_COMPARE(reader.bytesAvailable(), 12);
}

void SimNetnsTest::stateNamesTheNamespaces() {
    const auto state = m_sim->state();
    QCOMPARE(state.size(), 3);
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(state[k - 1].module[u"netns"_s], m_lab->modules()[k - 1].ns);
        QCOMPARE(state[k - 1].module[u"ip"_s], m_lab->modules()[k - 1].address);
    }
}

// In-process, on other ports than the lab's emulator in the same namespace.
void SimNetnsTest::restartReopensThePortInItsNamespace() {
    rmt::sim::ServerOptions options;
    options.namespaces = {m_lab->modules()[0].ns};
    options.udpPort = rmt::test::freePort();
    options.tcpPort = rmt::test::freePort();
    // Ties the restart to a Save request, so the port stays up until the test sends FFFFFFFFFF
    // below.
    options.faults = {{{rmt::sim::FaultKind::Restart, rmt::sim::Request::Save, 700}, 0}};
    rmt::sim::ModuleServer server(options);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    const QHostAddress module(m_lab->modules()[0].address);
    auto connectFromPc = [&](QTcpSocket& socket) {
        NetnsVisit visit(m_lab->pcNamespace());
        QVERIFY2(visit.entered(), qPrintable(visit.error()));
        socket.connectToHost(module, options.tcpPort);
    };

    QTcpSocket reader;
    connectFromPc(reader);
    QVERIFY(reader.waitForConnected(3000));
    reader.write(QByteArray::fromHex("FFFFFFFFFF")); // save, over the reader connection
    QTRY_COMPARE(reader.bytesAvailable(), 2);
    QCOMPARE(reader.readAll().toHex(), QByteArray("ff01"));
    QTRY_COMPARE(reader.state(), QAbstractSocket::UnconnectedState);
    // Looked at without waiting, so that the port is seen closed first; otherwise the wait below
    // could pass without any restart.
    QVERIFY(!server.listening(0));

    QTRY_VERIFY_WITH_TIMEOUT(server.listening(0), 3000);
    QTcpSocket again;
    connectFromPc(again);
    QVERIFY(again.waitForConnected(3000));
    again.write(QByteArray::fromHex("01FFFFFF"));
    QTRY_COMPARE(again.bytesAvailable(), 6);
}

void SimNetnsTest::cleanupTestCase() {
    // QTest calls this even when initTestCase skipped or failed, and then there may be no emulator
    // to stop.
    if (!m_sim)
        return;
    m_pc.close();
    QCOMPARE(m_sim->stop(), 0);
    // The emulator goes before the lab, whose namespaces it serves.
    m_sim.reset();
    m_lab.reset();
}

QTEST_GUILESS_MAIN(SimNetnsTest)
#include "sim_netns_test.moc"
