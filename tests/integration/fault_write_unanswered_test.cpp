// Writing a configuration to a module that leaves one step unanswered, for
// each step in turn.
#include "fault_config.h"

using namespace rmt;
using namespace rmt::test;

class FaultWriteUnansweredTest : public QObject {
    Q_OBJECT
private slots:
    void writeStepGetsNoAnswer_data();
    void writeStepGetsNoAnswer();
};

void FaultWriteUnansweredTest::writeStepGetsNoAnswer_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("status"); // what the acknowledged steps left
    const std::pair<const char*, QString> steps[] = {
        {"id-config", QString()}, // the status box is cleared when a write starts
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

// The step's wait (the longer one for Save) runs out: a communication error, the
// caption back at "Connect", no later step sent and no success shown.
void FaultWriteUnansweredTest::writeStepGetsNoAnswer() {
    QFETCH(QString, request);
    QFETCH(QString, status);
    LoopbackWindow w;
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

QTEST_MAIN(FaultWriteUnansweredTest)
#include "fault_write_unanswered_test.moc"
