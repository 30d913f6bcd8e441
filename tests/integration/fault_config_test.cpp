// Reading and writing a configuration against modules that answer wrongly,
// late or not at all, and with the local port taken by another program.
// Module 1 misbehaves; module 2 then shows that the window still works. The
// 50 s wait for a record that never comes is covered on the manual clock
// (ConfigReadTest::timesOutAfterFiftySeconds); here a one-byte answer takes
// the same path at once.
#include "fault_window.h"

#include <QUdpSocket>

using namespace rmt;
using namespace rmt::test;

namespace {

const QString kSaved = u"save configuration  success "_s;

// The record module k shows when nothing has changed it.
QString freshRecord(int k, quint16 port) {
    return u"Operation Mode: TCP Server\r\nPort Number:%1\r\nLocalIP:%2\r\nRemote IP:127.0.0.88\r\n"
           u"Gateway:127.0.0.1\r\nSubnet:255.255.255.0\r\nMAC: %3\r\nDHCP Disable\r\n"
           u"PPP0E Disable\r\n"_s.arg(port)
               .arg(moduleIp(k), moduleMac(k));
}

// Writes to module k with the ID CONFIG bytes: "CONFIG" clicked.
bool startWrite(FaultWindow& w) {
    w.c().check(u"CheckIDC"_s).setChecked(true);
    w.c().text(u"TextID1"_s).setText(u"12"_s);
    return w.click(u"peizhi"_s);
}

// Module 2 is read or written in full after module 1 failed.
void secondModuleWorks(FaultWindow& w, bool write) {
    w.notices.messages.clear();
    QVERIFY(w.select(2));
    QVERIFY(w.click(u"peizhi"_s));
    QCOMPARE(w.caption(u"peizhi"_s), u"CONFIG"_s);
    if (write) {
        w.c().statusBox(u"txtReceive"_s).clear(); // so the success below is module 2's
        QVERIFY(startWrite(w));
        QTRY_COMPARE_WITH_TIMEOUT(w.status(), kSaved, 10000);
        QCOMPARE(w.stored(2).value(u"id"_s), u"12-FF-FF-FF-FF"_s);
    } else {
        QVERIFY(w.click(u"Command9"_s));
        QTRY_COMPARE_WITH_TIMEOUT(w.message(), freshRecord(2, w.settings.readerPort), 5000);
    }
    QCOMPARE(w.notices.messages, Boxes{});
}

} // namespace

class FaultConfigTest : public QObject {
    Q_OBJECT
private slots:
    void readAnswerGoesWrong_data();
    void readAnswerGoesWrong();
    void writeStepGetsNoAnswer_data();
    void writeStepGetsNoAnswer();
    void writeStepRefused_data();
    void writeStepRefused();
    void lateAcknowledgement_data();
    void lateAcknowledgement();
    void localPortTakenAfterTheSearch();
};

void FaultConfigTest::readAnswerGoesWrong_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("shown"); // empty: the fresh record
    QTest::addColumn<Boxes>("boxes");
    const QString tooShort =
        u"The reply is too short to be a configuration record: %1 bytes, a record has 255."_s;
    QTest::newRow("one byte") << u"garbage=1:read-config@1"_s << QString()
                              << Boxes{{kCommError, kCommErrorTitle}};
    QTest::newRow("100 bytes") << u"record-size=100@1"_s << tooShort.arg(100) << Boxes{};
    // The final odd byte is dropped, so 255 bytes leave 254.
    QTest::newRow("255 bytes") << u"record-size=255@1"_s << tooShort.arg(254) << Boxes{};
    QTest::newRow("65000 bytes") << u"record-size=65000@1"_s << u"record"_s << Boxes{};
    QTest::newRow("1.5 s late") << u"late=1500:read-config@1"_s << u"record"_s << Boxes{};
}

void FaultConfigTest::readAnswerGoesWrong() {
    QFETCH(QString, fault);
    QFETCH(QString, shown);
    QFETCH(Boxes, boxes);
    FaultWindow w;
    QVERIFY2(w.serve(2, {fault}), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1));
    QVERIFY(w.click(u"Command9"_s));
    if (shown == u"record"_s)
        shown = freshRecord(1, w.settings.readerPort);
    if (shown.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(w.notices.messages, boxes, 5000);
        QCOMPARE(w.message(), QString());
        QCOMPARE(w.caption(u"peizhi"_s), u"Connect"_s);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(w.message(), shown, 5000);
        QCOMPARE(w.notices.messages, boxes);
    }
    secondModuleWorks(w, false);
}

void FaultConfigTest::writeStepGetsNoAnswer_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("status"); // what the acknowledged steps left
    const std::pair<const char*, QString> steps[] = {
        {"id-config", u"search completed......"_s},
        {"keep-alive", u"ID Config success"_s},
        {"pppoe", u"Keep Alived Enable"_s},
        {"local-ip", u"pppoe Disable"_s},
        {"peer-ip", u"local ip  Config success"_s},
        {"gateway", u"Remote IP  Config success"_s},
        {"work-mode", u"Gateway Config success"_s},
        {"port", u"TCP Server"_s},
        {"baud-rate", u"port50000"_s},
        {"subnet-mask", u"baudrate1200"_s},
        {"save", u"subnet mask Config success"_s},
    };
    for (const auto& [request, status] : steps)
        QTest::newRow(request) << QString::fromLatin1(request) << status;
}

// The step's wait (2 s, 5 s for Save) runs out: a communication error, the
// caption back at "Connect", no later step sent and no success shown.
void FaultConfigTest::writeStepGetsNoAnswer() {
    QFETCH(QString, request);
    QFETCH(QString, status);
    FaultWindow w;
    QVERIFY2(w.serve(2, {u"no-answer:%1@1"_s.arg(request)}), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1));
    QVERIFY(startWrite(w));
    QTRY_COMPARE_WITH_TIMEOUT(w.notices.messages, (Boxes{{kCommError, kCommErrorTitle}}), 8000);
    QCOMPARE(w.status(), status);
    QCOMPARE(w.caption(u"peizhi"_s), u"Connect"_s);
    // A module that saves only when told to still holds its old ID.
    if (request != u"save"_s)
        QCOMPARE(w.stored(1).value(u"id"_s), u"01-0A-FF-10-01"_s);
    secondModuleWorks(w, true);
}

void FaultConfigTest::writeStepRefused_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("waitMs"); // past the step's own wait
    QTest::newRow("keep-alive") << u"keep-alive"_s << u"ID Config success"_s << 2500;
    QTest::newRow("port") << u"port"_s << u"TCP Server"_s << 2500;
    QTest::newRow("save") << u"save"_s << u"subnet mask Config success"_s << 5500;
}

// An acknowledgement with 00 in place of 01 is none: the write rests there
// without a word, and no time-out comes.
void FaultConfigTest::writeStepRefused() {
    QFETCH(QString, request);
    QFETCH(QString, status);
    QFETCH(int, waitMs);
    FaultWindow w;
    QVERIFY2(w.serve(2, {u"wrong-ack:%1@1"_s.arg(request)}), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1));
    QVERIFY(startWrite(w));
    QTRY_COMPARE_WITH_TIMEOUT(w.status(), status, 5000);
    const std::int16_t step = w.state().configStep;
    QTest::qWait(waitMs);
    QCOMPARE(w.status(), status);
    QCOMPARE(w.state().configStep, step);
    QCOMPARE(w.notices.messages, Boxes{});
    QCOMPARE(w.caption(u"peizhi"_s), u"CONFIG"_s);
    secondModuleWorks(w, true);
}

void FaultConfigTest::lateAcknowledgement_data() {
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<Boxes>("boxes");
    QTest::newRow("within the wait") << 800 << Boxes{};
    // The wait runs out first; the acknowledgement that comes after it is
    // still the one the resting write expects, and the write goes on.
    QTest::newRow("after the wait") << 2600 << Boxes{{kCommError, kCommErrorTitle}};
}

void FaultConfigTest::lateAcknowledgement() {
    QFETCH(int, lateMs);
    QFETCH(Boxes, boxes);
    FaultWindow w;
    QVERIFY2(w.serve(2, {u"late=%1:port@1"_s.arg(lateMs)}), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1));
    QVERIFY(startWrite(w));
    QTRY_COMPARE_WITH_TIMEOUT(w.status(), kSaved, 10000);
    QCOMPARE(w.notices.messages, boxes);
    QCOMPARE(w.stored(1).value(u"id"_s), u"12-FF-FF-FF-FF"_s);
    secondModuleWorks(w, true);
}

void FaultConfigTest::localPortTakenAfterTheSearch() {
    FaultWindow w;
    QVERIFY2(w.serve(2), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1)); // the end of the search closed the socket
    auto holder = std::make_unique<QUdpSocket>();
    QVERIFY(holder->bind(QHostAddress::AnyIPv4, w.settings.localPort));

    QVERIFY(w.click(u"Command9"_s));
    QVERIFY(startWrite(w));
    QCOMPARE(
        w.notices.messages,
        (Boxes{
            {u"IP has been modified or not connected，Please new operation！"_s, u"Warning"_s},
            {u"The configuration item could not be sent; the write is stopped."_s, u"warning"_s}}));
    QTest::qWait(2500); // nothing was armed that could time out
    QCOMPARE(w.notices.messages.size(), 2);
    QCOMPARE(w.status(), u"search completed......"_s);

    holder.reset();
    w.notices.messages.clear();
    QVERIFY(w.click(u"Command9"_s));
    QTRY_COMPARE_WITH_TIMEOUT(w.message(), freshRecord(1, w.settings.readerPort), 5000);
    secondModuleWorks(w, true);
}

QTEST_MAIN(FaultConfigTest)
#include "fault_config_test.moc"
