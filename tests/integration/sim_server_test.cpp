// The module server in-process, as other tests use it: frames seen, models
// changed while serving, late answers on both sockets, reader connections
// counted and cards pushed.
#include "free_port.h"
#include "server/module_server.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::StringLiterals;
using namespace rmt::sim;
using rmt::test::freePort;

class SimServerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void framesAreSeenWithModuleAndPeer();
    void faultsChangeWhileServing();
    void lateAnswersWaitOnBothSockets();
    void countsConnectionsAndPushesCards();

private:
    std::unique_ptr<ModuleServer> m_server;
    ServerOptions m_options;
};

void SimServerTest::init() {
    m_options.modules = 2;
    m_options.firstAddress = QHostAddress(u"127.0.0.30"_s);
    m_options.udpPort = freePort();
    m_options.tcpPort = freePort();
    m_options.faults = {{{FaultKind::RefuseTcp}, 2}};
    m_server = std::make_unique<ModuleServer>(m_options);
    QString error;
    QVERIFY2(m_server->start(&error), qPrintable(error));
    QVERIFY(!m_server->start(&error));
}

void SimServerTest::framesAreSeenWithModuleAndPeer() {
    QSignalSpy seen(m_server.get(), &ModuleServer::frameSeen);
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress::LocalHost, 0));
    pc.writeDatagram(QByteArray(1, '\0'), QHostAddress(u"127.0.0.31"_s), m_options.udpPort);
    QTRY_COMPARE(seen.size(), 2);
    const auto in = seen[0][0].value<ServedFrame>();
    const auto out = seen[1][0].value<ServedFrame>();
    const QString peer = u"127.0.0.1:%1"_s.arg(pc.localPort());
    QCOMPARE(in.module, 1);
    QCOMPARE(in.direction, LogEntry::Direction::Received);
    QCOMPARE(in.peer, peer);
    QCOMPARE(in.bytes, QByteArray(1, '\0'));
    QCOMPARE(out.direction, LogEntry::Direction::Sent);
    QCOMPARE(out.bytes.toHex(), QByteArray("000090a000000200"));
    QCOMPARE(out.peer, peer);
    QCOMPARE(m_server->module(1).log().size(), 2u);
    QVERIFY(m_server->listening(0));
    QVERIFY(!m_server->listening(1));
}

void SimServerTest::faultsChangeWhileServing() {
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress::LocalHost, 0));
    auto senders = [&] {
        QTest::qWait(150);
        QStringList from;
        while (pc.hasPendingDatagrams())
            from.append(pc.receiveDatagram().senderAddress().toString());
        from.sort();
        return from;
    };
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
    QVERIFY2(clock.elapsed() >= 240, qPrintable(QString::number(clock.elapsed())));

    QTcpSocket reader;
    reader.connectToHost(QHostAddress(u"127.0.0.30"_s), m_options.tcpPort);
    QVERIFY(reader.waitForConnected(3000));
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
    QTRY_COMPARE(m_server->openConnections(0), 2);
    QCOMPARE(m_server->pushCard(0, "12345678"), 2);
    QCOMPARE(m_server->pushCard(0, "123456789"), 0);
    QTRY_COMPARE(second.bytesAvailable(), 12);
    QCOMPARE(first.readAll(), QByteArray("\x02" "12345678\r\n\x03"));
    first.disconnectFromHost();
    QTRY_COMPARE(m_server->openConnections(0), 1);
    QCOMPARE(m_server->pushCard(0, "1234567890"), 1);
    QTRY_COMPARE(second.bytesAvailable(), 12 + 14);
    QCOMPARE(m_server->pushCard(1, "12345678"), 0); // refused TCP: no connections
}

QTEST_GUILESS_MAIN(SimServerTest)
#include "sim_server_test.moc"
