// Writing a configuration to a module that acknowledges a step wrongly or late.
#include "fault_config.h"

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
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("waitMs"); // past the step's own wait
    const ProtocolTimes times = loopbackTimes();
    QTest::newRow("keep-alive") << u"keep-alive"_s << u"ID Config success"_s
                                << times.itemStep + 500;
    QTest::newRow("port") << u"port"_s << u"TCP Server"_s << times.itemStep + 500;
    QTest::newRow("save") << u"save"_s << u"subnet mask Config success"_s << times.saveStep + 500;
}

// An acknowledgement with 00 in place of 01 is none: the write rests there
// without a word, and no time-out comes.
void FaultWriteAcknowledgementTest::writeStepRefused() {
    QFETCH(QString, request);
    QFETCH(QString, status);
    QFETCH(int, waitMs);
    LoopbackWindow w;
    QVERIFY2(w.serve(2, {u"wrong-ack:%1@1"_s.arg(request)}), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1));
    QVERIFY(startWrite(w));
    QTRY_COMPARE_WITH_TIMEOUT(w.status(), status, 5000);
    const std::int16_t step = w.engines().write.configStep();
    QTest::qWait(waitMs);
    QCOMPARE(w.status(), status);
    QCOMPARE(w.engines().write.configStep(), step);
    QCOMPARE(w.notices.messages, Boxes{});
    QCOMPARE(w.caption(u"peizhi"_s), u"CONFIG"_s);
    secondModuleWorks(w, true);
}

void FaultWriteAcknowledgementTest::lateAcknowledgement_data() {
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<Boxes>("boxes");
    const int wait = loopbackTimes().itemStep;
    QTest::newRow("within the wait") << wait * 2 / 5 << Boxes{};
    // The wait runs out first; the acknowledgement that comes after it is
    // still the one the resting write expects, and the write goes on.
    QTest::newRow("after the wait") << wait + 600 << Boxes{{kCommError, kCommErrorTitle}};
}

void FaultWriteAcknowledgementTest::lateAcknowledgement() {
    QFETCH(int, lateMs);
    QFETCH(Boxes, boxes);
    LoopbackWindow w;
    QVERIFY2(w.serve(2, {u"late=%1:port@1"_s.arg(lateMs)}), qPrintable(w.emulator->error()));
    QVERIFY(w.prepareConfig(1));
    QVERIFY(startWrite(w));
    QTRY_COMPARE_WITH_TIMEOUT(w.status(), kSaved, 10000);
    QCOMPARE(w.notices.messages, boxes);
    QCOMPARE(w.stored(1).value(u"id"_s), u"12-FF-FF-FF-FF"_s);
    secondModuleWorks(w, true);
}

QTEST_MAIN(FaultWriteAcknowledgementTest)
#include "fault_write_acknowledgement_test.moc"
