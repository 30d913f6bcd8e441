// Writing a configuration to a module that acknowledges a step wrongly or late.
#include "engines/engine_parts.h"
#include "fault_config.h"

#include "app/logs/log_windows.h"
#include "log/traffic_ring.h"

using namespace rmt;
using namespace rmt::test;

class FaultWriteAcknowledgementTest : public QObject {
    Q_OBJECT
private slots:
    void writeStepRefused_data();
    void writeStepRefused();
    void lateAcknowledgement_data();
    void lateAcknowledgement();
};

void FaultWriteAcknowledgementTest::writeStepRefused_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("waitMs"); // past the step's own wait
    const ProtocolTimes times = loopbackTimes();
    QTest::newRow("keep-alive") << u"keep-alive"_s << u"Keep alive"_s << u"ID Config success"_s
                                << times.itemStep + 500;
    QTest::newRow("port") << u"port"_s << u"Port"_s << u"TCP Server"_s << times.itemStep + 500;
    QTest::newRow("save") << u"save"_s << u"Save"_s << u"subnet mask Config success"_s
                          << times.saveStep + 500;
}

// An acknowledgement with 00 in place of 01 refuses the item: the write stops
// there with a box that names it, and nothing more goes out.
void FaultWriteAcknowledgementTest::writeStepRefused() {
    QFETCH(QString, request);
    QFETCH(QString, item);
    QFETCH(QString, status);
    QFETCH(int, waitMs);
    LoopbackWindow w;
    QVERIFY2(w.serve(2, {u"wrong-ack:%1@1"_s.arg(request)}), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1));
    QVERIFY(startWrite(w));
    const Boxes refused{{u"The module refused the item %1; the write is stopped and the module "
                         u"has not saved the new settings."_s.arg(item),
                         u"warning"_s}};
    QTRY_COMPARE_WITH_TIMEOUT(w.notices.messages, refused, 5000);
    QCOMPARE(w.status(), status);
    QTest::qWait(waitMs); // no time-out follows
    QCOMPARE(w.notices.messages, refused);
    QCOMPARE(w.engines().parts().write.configStep(), ConfigWrite::kAtRest);
    QCOMPARE(w.caption(u"peizhi"_s), u"CONFIG"_s);
    if (request != u"save"_s) // a module that saves only when told to still holds its old ID
        QCOMPARE(w.stored(1).value(u"id"_s), u"01-0A-FF-10-01"_s);
    secondModuleWorks(w, true);
}

void FaultWriteAcknowledgementTest::lateAcknowledgement_data() {
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<Boxes>("boxes");
    const int wait = loopbackTimes().itemStep;
    QTest::newRow("within the wait") << wait * 2 / 5 << Boxes{};
    // The wait runs out first, and again when the write begins once more
    // from its first item: the write has failed, and the acknowledgement
    // that comes after that is only told; nothing more goes out.
    QTest::newRow("after the wait") << wait * 3 + 600 << Boxes{{kCommError, kCommErrorTitle}};
}

void FaultWriteAcknowledgementTest::lateAcknowledgement() {
    QFETCH(int, lateMs);
    QFETCH(Boxes, boxes);
    LoopbackWindow w;
    QVERIFY2(w.serve(2, {u"late=%1:port@1"_s.arg(lateMs)}), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1));
    QVERIFY(startWrite(w));
    if (boxes.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(w.status(), kSaved, 10000);
        QCOMPARE(w.notices.messages, boxes);
        QCOMPARE(w.stored(1).value(u"id"_s), u"12-FF-FF-FF-FF"_s);
        return secondModuleWorks(w, true);
    }
    QTRY_COMPARE_WITH_TIMEOUT(w.notices.messages, boxes, 10000);
    const TrafficRing& traffic = w.window->logs().traffic();
    const auto sentFrames = [&traffic] {
        int sent = 0;
        for (qsizetype i = 0; i < traffic.size(); ++i)
            sent += traffic.at(i).event.direction == TrafficEvent::Direction::Sent;
        return sent;
    };
    const int sentAtTheBox = sentFrames();
    const QLabel& progress = w.c().label(u"WriteProgress"_s);
    QTRY_VERIFY_WITH_TIMEOUT(progress.text().contains(u"a late answer came at"_s), 10000);
    QVERIFY2(progress.text().startsWith(u"Port: "_s), qPrintable(progress.text()));
    QTest::qWait(lateMs); // the late answers to the port's other tries come too
    QCOMPARE(sentFrames(), sentAtTheBox);
    QVERIFY(w.status() != kSaved);
    QCOMPARE(w.stored(1).value(u"id"_s), u"01-0A-FF-10-01"_s);
    secondModuleWorks(w, true);
}

QTEST_MAIN(FaultWriteAcknowledgementTest)
#include "fault_write_acknowledgement_test.moc"
