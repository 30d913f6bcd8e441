// A write against the emulator over real sockets, read back after Save and
// compared: over UDP and over the TCP connection, and with a module that
// saves another value than the one it acknowledged.
#include "fault_config.h"

using namespace rmt;
using namespace rmt::test;

namespace {

const QString kVerified = u"verified: the module holds what was written"_s;

QString progress(LoopbackWindow& w) {
    return w.c().label(u"WriteProgress"_s).text();
}

// Module 1 chosen after "SCAN" and "Connect" clicked, over UDP or, with
// "direct ip", over the TCP connection.
bool prepare(LoopbackWindow& w, bool overTcp) {
    if (!overTcp)
        return w.prepareConfig(1);
    if (!w.search(u"Commands"_s) || !w.select(1))
        return false;
    w.c().check(u"Check2"_s).click();
    return connectForWrite(w);
}

} // namespace

class ConfigVerifyTest : public QObject {
    Q_OBJECT
private slots:
    void writeIsReadBackAndVerified_data() {
        QTest::addColumn<bool>("overTcp");
        QTest::newRow("UDP") << false;
        QTest::newRow("TCP") << true;
    }
    void writeIsReadBackAndVerified() {
        QFETCH(bool, overTcp);
        LoopbackWindow w;
        QVERIFY2(w.serve(1), qPrintable(w.emulator->error()));
        QVERIFY(prepare(w, overTcp));
        w.notices.messages.clear();
        w.c().text(u"GW4"_s).setText(u"254"_s);
        QVERIFY(startWrite(w));
        QCOMPARE(w.notices.questions.size(), 1); // the preview, answered OK
        QTRY_COMPARE_WITH_TIMEOUT(progress(w), kVerified, 5000);
        QCOMPARE(w.status(), kSaved);
        QCOMPARE(w.notices.messages, Boxes{});
        QCOMPARE(w.stored(1).value(u"id"_s), u"12-FF-FF-FF-FF"_s);
        QCOMPARE(w.stored(1).value(u"gateway"_s), u"192.168.0.254"_s);
    }

    // A site's conditions leave the write verified, with no box on the way.
    void writeIsVerifiedOnASite_data() {
        QTest::addColumn<bool>("overTcp");
        QTest::addColumn<QString>("fault");
        QTest::newRow("restart 1.6 s after Save") << false << u"restart=1600@1"_s;
        QTest::newRow("refusal, then the acknowledgement")
            << false << u"refuse-then-ack=300:port@1"_s;
        QTest::newRow("a card behind every answer on TCP") << true << u"card-after=19:config@1"_s;
    }
    void writeIsVerifiedOnASite() {
        QFETCH(bool, overTcp);
        QFETCH(QString, fault);
        LoopbackWindow w;
        QVERIFY2(w.serve(1, {fault}), qPrintable(w.emulator->error()));
        QVERIFY(prepare(w, overTcp));
        w.notices.messages.clear();
        w.c().text(u"GW4"_s).setText(u"254"_s);
        QVERIFY(startWrite(w));
        QTRY_COMPARE_WITH_TIMEOUT(progress(w), kVerified, 20000);
        QCOMPARE(w.status(), kSaved);
        QCOMPARE(w.notices.messages, Boxes{});
        QCOMPARE(w.stored(1).value(u"gateway"_s), u"192.168.0.254"_s);
    }

    void moduleThatSavesAnotherValueIsCaught() {
        LoopbackWindow w;
        QVERIFY2(w.serve(1, {u"saves-other:port@1"_s}), qPrintable(w.emulator->error()));
        QVERIFY(w.prepareConfig(1));
        QVERIFY(startWrite(w));
        const Boxes differs{{u"The module saved settings other than those written:\n"
                             u"Port: written 50000, read 50001"_s,
                             u"warning"_s}};
        QTRY_COMPARE_WITH_TIMEOUT(w.notices.messages, differs, 5000);
        QCOMPARE(progress(w), u"saved, but the read-back differs"_s);
        QCOMPARE(w.status(), kSaved);
    }

    // The next write to the same module compares with what the last one read.
    void previewShowsTheModulesValues() {
        LoopbackWindow w;
        QVERIFY2(w.serve(1), qPrintable(w.emulator->error()));
        QVERIFY(w.prepareConfig(1));
        QVERIFY(w.click(u"Command9"_s));
        QTRY_VERIFY_WITH_TIMEOUT(w.message().startsWith(u"Operation Mode"_s), 5000);
        QCOMPARE(w.c().text(u"IP4"_s).text(), u"2"_s); // the form holds the module's 127.0.0.2
        w.notices.answer = false;
        QVERIFY(w.click(u"peizhi"_s));
        QCOMPARE(w.notices.questions.size(), 1);
        QVERIFY2(w.notices.questions[0].text.contains(u"Local IP: 127.0.0.2 (unchanged)"_s),
                 qPrintable(w.notices.questions[0].text));
        QTest::qWait(w.pastReplyTick());
        QCOMPARE(w.stored(1).value(u"id"_s), u"01-0A-FF-10-01"_s);
    }
};

QTEST_MAIN(ConfigVerifyTest)
#include "config_verify_test.moc"
