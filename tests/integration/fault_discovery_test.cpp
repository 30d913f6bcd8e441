// Discovery against modules that do not answer or answer late, datagrams of
// every length from a stray peer, a stream of strays that pass for replies,
// and a local port that another program holds.
#include "engines/engine_parts.h"
#include "loopback_window.h"

#include "net/traffic.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QUdpSocket>
#include <random>

using namespace rmt;
using namespace rmt::test;

namespace {

const QString kNoDevice = u"Find no control network equipment, please new operation！"_s;
const QString kChoose = u"Please select need operation of the equipment IP, and then to control"_s;

// A peer on 127.0.0.1 that sends one datagram of each length 0 to 1500 to the
// window's port: seeded noise, except that the 8- and 9-byte ones carry the
// bytes of a discovery reply, as any datagram of that length does.
struct StrayPeer {
    explicit StrayPeer(quint16 windowPort) : to(windowPort) {
        socket.bind(QHostAddress(u"127.0.0.1"_s), 0);
    }
    static QByteArray datagram(int length, std::minstd_rand& noise) {
        QByteArray bytes(length, '\0');
        for (char& b : bytes)
            b = char(noise() & 0xFF);
        if (length == 8 || length == 9)
            bytes.replace(0, 8, QByteArray::fromHex("00010A1B2C3D4E5F"));
        return bytes;
    }
    // Lengths first to last, in small bursts that let the window read them
    // before its receive buffer fills.
    void sendLengths(int first, int last) {
        std::minstd_rand noise(7);
        for (int length = first; length <= last; ++length) {
            socket.writeDatagram(datagram(length, noise), QHostAddress(u"127.0.0.1"_s), to);
            if (length % 25 == 0)
                QTest::qWait(1);
        }
    }
    QUdpSocket socket;
    quint16 to;
};

// Datagrams the window received from the peer.
struct ReceivedFrom {
    ReceivedFrom(NetServices& net, quint16 peerPort) {
        const QString peer = u"127.0.0.1:%1"_s.arg(peerPort);
        QObject::connect(&net.traffic(), &TrafficTap::observed, &net.traffic(),
                         [this, peer](const TrafficEvent& e) {
                             if (e.direction == TrafficEvent::Direction::Received &&
                                 e.peer() == peer)
                                 ++count;
                         });
    }
    int count = 0;
};

} // namespace

class FaultDiscoveryTest : public QObject {
    Q_OBJECT
private slots:
    void noModuleAnswers_data();
    void noModuleAnswers();
    void slowModuleBesidePromptOnes_data();
    void slowModuleBesidePromptOnes();
    void strayDatagramsDuringTheSearch_data();
    void strayDatagramsDuringTheSearch();
    void strayDatagramsAfterTheSearch();
    void streamOfStraysEndsAt5s_data();
    void streamOfStraysEndsAt5s();
    void localPortHeldByAnotherProgram_data();
    void localPortHeldByAnotherProgram();
};

void FaultDiscoveryTest::noModuleAnswers_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Boxes>("boxes");
    QTest::newRow("Search Device") << u"Command16"_s << Boxes{{kNoDevice, u"warning"_s}};
    QTest::newRow("SCAN") << u"Commands"_s << Boxes{};
}

void FaultDiscoveryTest::noModuleAnswers() {
    QFETCH(QString, button);
    QFETCH(Boxes, boxes);
    LoopbackWindow w;
    QVERIFY2(w.serve(2, {u"no-answer:discovery"_s}), qPrintable(w.emulator->error()));
    QVERIFY(w.search(button));
    QCOMPARE(w.rows(), QStringList());
    QCOMPARE(w.notices.messages, boxes);
    QCOMPARE(w.status(), u"search completed......"_s);
    QVERIFY(!w.form().scanstatus.isVisible());
    QVERIFY(w.c().button(u"Command16"_s).isEnabled());

    // Once the modules answer, the same button finds them.
    QVERIFY2(w.serve(2), qPrintable(w.emulator->error()));
    QVERIFY(w.search(button));
    QCOMPARE(w.rows().size(), 2);
    QVERIFY(w.rowOf(moduleIp(1)) >= 0 && w.rowOf(moduleIp(2)) >= 0);
}

void FaultDiscoveryTest::slowModuleBesidePromptOnes_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Search Device") << u"Command16"_s;
    QTest::newRow("SCAN") << u"Commands"_s;
}

// On the module's own times a module that answers 1.2 s after each request
// is listed beside two that answer at once, and every module answers each of
// the four requests, yet stands in the list once.
void FaultDiscoveryTest::slowModuleBesidePromptOnes() {
    QFETCH(QString, button);
    LoopbackWindow w{ProtocolTimes{}};
    QVERIFY2(w.serve(3, {u"late=1200:discovery@1"_s}), qPrintable(w.emulator->error()));
    int requests = 0;
    QMap<QString, int> answers;
    QObject::connect(&w.net.traffic(), &TrafficTap::observed, &w.net.traffic(),
                     [&](const TrafficEvent& e) {
                         if (e.direction == TrafficEvent::Direction::Sent)
                             ++requests;
                         else
                             ++answers[e.remoteAddress];
                     });
    QVERIFY(w.search(button));
    QStringList rows = w.rows();
    rows.sort();
    QCOMPARE(rows,
             (QStringList{moduleIp(1) + u' ' + moduleMac(1), moduleIp(2) + u' ' + moduleMac(2),
                          moduleIp(3) + u' ' + moduleMac(3)}));
    QCOMPARE(requests, 4);
    QCOMPARE(answers, (QMap<QString, int>{{moduleIp(1), 4}, {moduleIp(2), 4}, {moduleIp(3), 4}}));
}

void FaultDiscoveryTest::strayDatagramsDuringTheSearch_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Boxes>("boxes");
    QTest::newRow("Search Device") << u"Command16"_s << Boxes{{kChoose, u"warning"_s}};
    QTest::newRow("SCAN") << u"Commands"_s << Boxes{};
}

// Every datagram of 8 or 9 bytes is a discovery reply, so the peer is listed,
// once for its one MAC at its one address; nothing of another length touches
// the list, and both modules stand with their own MACs.
void FaultDiscoveryTest::strayDatagramsDuringTheSearch() {
    QFETCH(QString, button);
    QFETCH(Boxes, boxes);
    LoopbackWindow w;
    QVERIFY2(w.serve(2), qPrintable(w.emulator->error()));
    StrayPeer peer(w.settings.localPort);
    ReceivedFrom received(w.net, peer.socket.localPort());
    if (button == u"Commands"_s)
        w.c().check(u"Check3"_s).click();
    QVERIFY(w.click(button));
    peer.sendLengths(0, 1500);
    QVERIFY(w.engines().parts().search.discoveryOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!w.engines().parts().search.discoveryOpen(), 5000);

    QCOMPARE(received.count, 1501);
    QStringList rows = w.rows();
    rows.sort();
    QCOMPARE(rows, (QStringList{u"127.0.0.1 5F-0A-1B-2C-3D-4E"_s, moduleIp(1) + u' ' + moduleMac(1),
                                moduleIp(2) + u' ' + moduleMac(2)}));
    QCOMPARE(w.notices.messages, boxes);

    // The list still leads to the modules.
    w.notices.messages.clear();
    if (button == u"Command16"_s) {
        QVERIFY(w.select(2));
        QTRY_COMPARE_WITH_TIMEOUT(w.c().label(u"ID0"_s).text(), u"01-0A-FF-10-02"_s, 5000);
    } else {
        QVERIFY(w.select(2) && w.click(u"peizhi"_s) && w.click(u"Command9"_s));
        QTRY_VERIFY_WITH_TIMEOUT(w.message().contains(u"MAC: 00-90-A0-00-00-02"_s), 5000);
    }
}

// Outside the search, with nothing asked of a module, datagrams are no
// replies: whatever their length, they change nothing.
void FaultDiscoveryTest::strayDatagramsAfterTheSearch() {
    LoopbackWindow w;
    QVERIFY2(w.serve(1), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1) && w.click(u"Command9"_s));
    QTRY_VERIFY_WITH_TIMEOUT(w.message().contains(u"PPP0E Disable"_s), 5000);
    const QString record = w.message();
    const QString status = w.status();
    w.notices.messages.clear();

    StrayPeer peer(w.settings.localPort);
    ReceivedFrom received(w.net, peer.socket.localPort());
    peer.sendLengths(2, 1500);
    QTRY_COMPARE_WITH_TIMEOUT(received.count, 1499, 5000);
    QTest::qWait(w.pastReplyTick()); // of the last one
    QCOMPARE(w.notices.messages, Boxes{});
    QCOMPARE(w.message(), record);
    QCOMPARE(w.status(), status);

    for (int length : {1, 0}) {
        peer.sendLengths(length, length);
        QTest::qWait(w.pastReplyTick());
        QCOMPARE(w.notices.messages, Boxes{});
        QCOMPARE(w.caption(u"peizhi"_s), u"CONFIG"_s);
    }

    // The module is read again as before ("CONFIG" still stands).
    QVERIFY(w.click(u"Command9"_s));
    QTRY_COMPARE_WITH_TIMEOUT(w.message(), record, 5000);
    QCOMPARE(w.notices.messages, Boxes{});
}

void FaultDiscoveryTest::streamOfStraysEndsAt5s_data() {
    strayDatagramsDuringTheSearch_data();
}

// strays=200: 200 datagrams a second of 8 random bytes from 127.0.0.4, each
// a row. They would hold the search open for as long as they came; it ends
// 5 s after the click with the modules and the strays listed, the box of a
// search that found devices, and "Why no devices?" naming the sender.
void FaultDiscoveryTest::streamOfStraysEndsAt5s() {
    QFETCH(QString, button);
    QFETCH(Boxes, boxes);
    LoopbackWindow w;
    QVERIFY2(w.serve(2, {u"strays=200"_s}), qPrintable(w.emulator->error()));
    if (button == u"Commands"_s)
        w.c().check(u"Check3"_s).click();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(w.click(button));
    // The strays never stop: a search held open by them would not end at all.
    // The bound above leaves room for a slow (sanitizer) build.
    QTRY_VERIFY_WITH_TIMEOUT(!w.engines().parts().search.discoveryOpen(), 30000);
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 4900 && took < 20000, qPrintable(QString::number(took)));

    const QStringList rows = w.rows();
    QVERIFY(rows.contains(moduleIp(1) + u' ' + moduleMac(1)));
    QVERIFY(rows.contains(moduleIp(2) + u' ' + moduleMac(2)));
    const qsizetype strays = rows.filter(QRegularExpression(u"^127\\.0\\.0\\.4 "_s)).size();
    QCOMPARE(strays, rows.size() - 2);
    QVERIFY2(strays > 500, qPrintable(QString::number(strays)));
    QCOMPARE(w.notices.messages, boxes);

    QVERIFY(w.c().button(u"NoDevicesWhy"_s).isEnabled());
    QVERIFY(w.click(u"NoDevicesWhy"_s));
    const QString told = w.notices.messages.last().text;
    const QString count = QLocale(QLocale::English).toString(strays);
    QVERIFY2(told.contains(u"\n  127.0.0.4: %1 datagrams, %1 listed\n"_s.arg(count)),
             qPrintable(told));
}

void FaultDiscoveryTest::localPortHeldByAnotherProgram_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Search Device") << u"Command16"_s;
    QTest::newRow("SCAN") << u"Commands"_s;
}

void FaultDiscoveryTest::localPortHeldByAnotherProgram() {
    QFETCH(QString, button);
    LoopbackWindow w;
    QVERIFY2(w.serve(1), qPrintable(w.emulator->error()));
    auto holder = std::make_unique<QUdpSocket>();
    QVERIFY(holder->bind(QHostAddress::AnyIPv4, w.settings.localPort));
    if (button == u"Commands"_s)
        w.c().check(u"Check3"_s).click();
    QVERIFY(w.click(button));
    QCOMPARE(
        w.notices.messages,
        (Boxes{{u"Local UDP port %1 is in use by another program; close it and search again."_s.arg(
                    w.settings.localPort),
                u"warning"_s}}));
    QVERIFY(!w.engines().parts().search.discoveryOpen());
    QVERIFY(!w.form().scanstatus.isVisible());
    QTest::qWait(w.times().firstReplyWait + 300); // no discovery window runs out later
    QCOMPARE(w.notices.messages.size(), 1);

    holder.reset();
    w.notices.messages.clear();
    QVERIFY(w.search(button));
    QCOMPARE(w.rows(), QStringList{moduleIp(1) + u' ' + moduleMac(1)});
}

QTEST_MAIN(FaultDiscoveryTest)
#include "fault_discovery_test.moc"
