// Reading a configuration from a module that answers with too little, too
// much or late, and with the local port taken by another program after the
// search. The 50 s wait for a record that never comes is covered on the
// manual clock (ConfigReadTest::timesOutAfterFiftySeconds); here a one-byte
// answer takes the same path at once.
#include "fault_config.h"

#include <QUdpSocket>

using namespace rmt;
using namespace rmt::test;

class FaultConfigReadTest : public QObject {
    Q_OBJECT
private slots:
    void readAnswerGoesWrong_data();
    void readAnswerGoesWrong();
    void localPortTakenAfterTheSearch();
};

void FaultConfigReadTest::readAnswerGoesWrong_data() {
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
    QTest::newRow("late, within the record wait")
        << u"late=%1:read-config@1"_s.arg(loopbackTimes().recordWait / 2) << u"record"_s << Boxes{};
}

void FaultConfigReadTest::readAnswerGoesWrong() {
    QFETCH(QString, fault);
    QFETCH(QString, shown);
    QFETCH(Boxes, boxes);
    LoopbackWindow w;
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

void FaultConfigReadTest::localPortTakenAfterTheSearch() {
    LoopbackWindow w;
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
    // Nothing was armed that could time out: neither the record's wait nor the step's.
    QTest::qWait(std::max(w.times().recordWait, w.times().itemStep) + 500);
    QCOMPARE(w.notices.messages.size(), 2);
    QCOMPARE(w.status(), QString()); // cleared when the write started

    holder.reset();
    w.notices.messages.clear();
    QVERIFY(w.click(u"Command9"_s));
    QTRY_COMPARE_WITH_TIMEOUT(w.message(), freshRecord(1, w.settings.readerPort), 5000);
    secondModuleWorks(w, true);
}

QTEST_MAIN(FaultConfigReadTest)
#include "fault_config_read_test.moc"
