// The reader connection against modules that leave requests unanswered,
// answer relay commands wrongly or late, close the connection or refuse it,
// and against a peer that cuts a card frame short or floods the connection.
#include "engines/engine_parts.h"
#include "loopback_window.h"

#include "net/traffic.h"
#include "relay/codec.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::StringLiterals;
using namespace rmt;
using namespace rmt::test;

namespace {

const QString kOpen = u"打开"_s;
const QString kClose = u"关闭"_s;
const QString kSwitchFailed = u"操作出现错误，请从新操作！"_s;
const QString kReadFailed = u"串口没有打开或者失效1，请从新选择！"_s;
const QString kConnected = u"equipment connect success！"_s;
// How long after the relay wait the late answer comes.
constexpr int kLateBy = 500;

// A reader of the test's own on 127.0.0.1 at the window's reader port. It
// gets into the device list by answering the search as a module would, and
// answers the device-ID request; then the test makes it misbehave.
struct RogueReader {
    explicit RogueReader(const NetSettings& settings) : windowPort(settings.localPort) {
        server.listen(QHostAddress(u"127.0.0.1"_s), settings.readerPort);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] {
                received += peer->readAll();
                if (received == QByteArray::fromHex("01FFFFFF"))
                    peer->write(QByteArray::fromHex("00010AFF1005"));
            });
        });
    }
    // Called while the window searches.
    void answerSearch() {
        QUdpSocket udp;
        udp.bind(QHostAddress(u"127.0.0.1"_s), 0);
        udp.writeDatagram(QByteArray::fromHex("00007E0000000102"), QHostAddress(u"127.0.0.1"_s),
                          windowPort);
    }
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    QByteArray received;
    quint16 windowPort;
};

// The window connected to the rogue reader, its device ID shown.
bool connectRogue(LoopbackWindow& w, RogueReader& rogue) {
    if (!w.click(u"Command16"_s))
        return false;
    rogue.answerSearch();
    if (!QTest::qWaitFor([&w] { return !w.engines().parts().search.discoveryOpen(); }, 5000))
        return false;
    w.notices.messages.clear();
    const int row = w.rowOf(u"127.0.0.1"_s);
    if (row < 0)
        return false;
    w.c().list(u"ListIP"_s).setCurrentRow(row);
    return QTest::qWaitFor([&w] { return w.c().label(u"ID0"_s).text() == u"01-0A-FF-10-05"_s; },
                           5000);
}

// A card pushed by module k reaches the window and is answered.
void cardShown(LoopbackWindow& w, int k, const QString& number) {
    w.emulator->command(u"card %1 %2"_s.arg(k).arg(number));
    QCOMPARE(w.emulator->readLine(), u"card %1 sent on 1 connection(s)"_s.arg(number));
    QTRY_COMPARE_WITH_TIMEOUT(w.c().label(u"ID1"_s).text(), number, 5000);
    QCOMPARE(w.lamp(u"ids"_s), u"white"_s);
}

} // namespace

class FaultReaderTest : public QObject {
    Q_OBJECT
private slots:
    void relayAnswerGoesWrong_data();
    void relayAnswerGoesWrong();
    void moduleClosesTheConnection_data();
    void moduleClosesTheConnection();
    void readerClosesMidCard();
    void connectRefused();
    void floodOnTheConnection();
};

void FaultReaderTest::relayAnswerGoesWrong_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("lamp");    // LED3 after the answer, or its absence
    QTest::addColumn<QString>("caption"); // C3 then
    QTest::addColumn<QString>("then");    // the other kind of command, which works
    // Without an answer the tick decodes the last chunk, the device-ID reply.
    QTest::newRow("switch, no answer")
        << u"no-answer:relay-set@1"_s << u"C3"_s << u"yellow"_s << kOpen << u"R3"_s;
    QTest::newRow("switch refused")
        << u"wrong-ack:relay-set@1"_s << u"C3"_s << u"yellow"_s << kOpen << u"R3"_s;
    // The tick at the end of the wait finds no confirmation; the answer after
    // it is decoded too.
    QTest::newRow("switch, answered after the wait")
        << u"late=%1:relay-set@1"_s.arg(loopbackTimes().relayAnswer + kLateBy) << u"C3"_s
        << u"red"_s << kClose << u"R3"_s;
    QTest::newRow("read, no answer")
        << u"no-answer:relay-read@1"_s << u"R3"_s << u"yellow"_s << kOpen << u"C3"_s;
    QTest::newRow("read, four bytes")
        << u"garbage=4:relay-read@1"_s << u"R3"_s << u"yellow"_s << kOpen << u"C3"_s;
}

// The module carries out a switch whose answer it loses or spoils, so the
// read that follows shows relay 3 open; a switch after a failed read opens it.
void FaultReaderTest::relayAnswerGoesWrong() {
    QFETCH(QString, fault);
    QFETCH(QString, button);
    QFETCH(QString, lamp);
    QFETCH(QString, caption);
    QFETCH(QString, then);
    LoopbackWindow w;
    QVERIFY2(w.serve(1, {fault}), qPrintable(w.emulator->error()));
    QVERIFY(w.connectReader(1));
    w.notices.messages.clear();
    QVERIFY(w.click(button));
    QTRY_COMPARE_WITH_TIMEOUT(w.lamp(u"LED3"_s), lamp, 5000);
    QTest::qWait(lamp == u"red"_s ? 0 : kLateBy + 200); // a late answer would have come by now
    QCOMPARE(w.lamp(u"LED3"_s), lamp);
    QCOMPARE(w.caption(u"C3"_s), caption);

    QVERIFY(w.click(then));
    QTRY_COMPARE_WITH_TIMEOUT(w.lamp(u"LED3"_s), u"red"_s, 5000);
    QCOMPARE(w.caption(u"C3"_s), kClose);
    QCOMPARE(w.notices.messages, Boxes{});
}

void FaultReaderTest::moduleClosesTheConnection_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("before"); // the command answered before the close
    QTest::newRow("after the device ID") << u"close-after=1@1"_s << QString();
    QTest::newRow("after a switch") << u"close-after=2@1"_s << u"C1"_s;
}

// The close itself is not reported; the relay buttons then say they cannot
// send, and another module connects and works.
void FaultReaderTest::moduleClosesTheConnection() {
    QFETCH(QString, fault);
    QFETCH(QString, before);
    LoopbackWindow w;
    QVERIFY2(w.serve(2, {fault}), qPrintable(w.emulator->error()));
    QVERIFY(w.connectReader(1));
    if (!before.isEmpty()) {
        QVERIFY(w.click(before));
        QTRY_COMPARE_WITH_TIMEOUT(w.caption(before), kClose, 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!w.engines().parts().winsock1().isConnected(), 5000);
    QCOMPARE(w.caption(u"peizhi"_s), u"Connect"_s);
    QCOMPARE(w.notices.messages, (Boxes{{kConnected, u"warning"_s}}));

    w.notices.messages.clear();
    QVERIFY(w.click(u"C2"_s) && w.click(u"R2"_s) && w.click(u"Cread"_s));
    QCOMPARE(w.notices.messages, (Boxes{{kSwitchFailed, kCommErrorTitle},
                                        {kReadFailed, kCommErrorTitle},
                                        {u"操作失败，请从新操作"_s, kCommErrorTitle}}));

    QVERIFY(w.connectReader(2));
    QVERIFY(w.click(u"C2"_s));
    QTRY_COMPARE_WITH_TIMEOUT(w.caption(u"C2"_s), kClose, 5000);
    cardShown(w, 2, u"1234567890"_s);
}

// Half a card frame, then the connection ends: nothing is shown for it.
void FaultReaderTest::readerClosesMidCard() {
    LoopbackWindow w;
    QVERIFY2(w.serve(1), qPrintable(w.emulator->error()));
    RogueReader rogue(w.settings);
    QVERIFY(connectRogue(w, rogue));
    rogue.peer->write(QByteArray::fromHex("023132333435"));
    rogue.peer->flush();
    rogue.peer->disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(!w.engines().parts().winsock1().isConnected(), 5000);
    QTest::qWait(w.pastReplyTick()); // of the half frame
    QCOMPARE(w.c().label(u"ID1"_s).text(), QString());
    QCOMPARE(w.lamp(u"ids"_s), u"white"_s);
    QCOMPARE(w.caption(u"peizhi"_s), u"Connect"_s);
    QCOMPARE(w.notices.messages, (Boxes{{kConnected, u"warning"_s}}));

    QVERIFY(w.connectReader(1));
    cardShown(w, 1, u"12345678"_s);
}

void FaultReaderTest::connectRefused() {
    LoopbackWindow w;
    QVERIFY2(w.serve(2, {u"refuse-tcp@1"_s}), qPrintable(w.emulator->error()));
    QVERIFY(w.search(u"Command16"_s));
    w.notices.messages.clear();
    QVERIFY(w.select(1));
    QTRY_COMPARE_WITH_TIMEOUT(w.notices.messages, (Boxes{{kConnectLost, u"warning"_s}}), 5000);
    QTest::qWait(300);
    QCOMPARE(w.notices.messages.size(), 1);
    QVERIFY(!w.engines().parts().winsock1().isConnected());
    QVERIFY(w.click(u"C4"_s)); // enabled by the choice, but there is nothing to send on
    QCOMPARE(w.notices.messages.last(), (RecordedMessage{kSwitchFailed, kCommErrorTitle}));

    w.notices.messages.clear();
    QVERIFY(w.select(2));
    QTRY_COMPARE_WITH_TIMEOUT(w.c().label(u"ID0"_s).text(), u"01-0A-FF-10-02"_s, 5000);
    QCOMPARE(w.notices.messages, (Boxes{{kConnected, u"warning"_s}}));
}

// 10 MB of bytes that are no card: the window takes them chunk by chunk and
// keeps none of them, so the card that follows stands alone in the buffer and
// is shown and answered.
void FaultReaderTest::floodOnTheConnection() {
    constexpr qint64 kFlood = 10 * 1000 * 1000;
    LoopbackWindow w;
    QVERIFY2(w.serve(1), qPrintable(w.emulator->error()));
    RogueReader rogue(w.settings);
    QVERIFY(connectRogue(w, rogue));
    qint64 taken = 0;
    QObject::connect(&w.net.traffic(), &TrafficTap::observed, &w.net.traffic(),
                     [&taken](const TrafficEvent& e) {
                         if (e.direction == TrafficEvent::Direction::Received &&
                             e.channel == TrafficEvent::Channel::Tcp)
                             taken += e.bytes.size();
                     });

    const QByteArray block(50 * 1000, char(0x5A));
    for (qint64 sent = 0; sent < kFlood; sent += block.size())
        rogue.peer->write(block);
    QTRY_COMPARE_WITH_TIMEOUT(taken, kFlood, 30000);
    QTest::qWait(w.pastReplyTick()); // of the last chunk
    QCOMPARE(w.c().label(u"ID1"_s).text(), QString());

    rogue.received.clear();
    rogue.peer->write(QByteArray::fromHex("02") + "12345678" + QByteArray::fromHex("0D0A03"));
    QTRY_COMPARE_WITH_TIMEOUT(w.c().label(u"ID1"_s).text(), u"12345678"_s, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(rogue.received, QByteArray::fromHex("0001FFFF"), 5000);
    // Nothing of the flood is held once the card behind it is shown.
    QCOMPARE(w.engines().parts().session.readerStream.size(), std::size_t(0));
    QCOMPARE(w.notices.messages, (Boxes{{kConnected, u"warning"_s}}));
}

QTEST_MAIN(FaultReaderTest)
#include "fault_reader_test.moc"
