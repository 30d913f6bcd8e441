// The reader link on real sockets against modules that push a card right
// behind a relay answer, that give no device ID, split the card behind it or
// send a byte at a time, and whose TCP port answers no connect at all.
#include "engines/engine_parts.h"
#include "loopback_window.h"

#include "relay/codec.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace rmt;
using namespace rmt::test;

namespace {

const QString kClose = u"关闭"_s;

} // namespace

class ReaderLinkFaultTest : public QObject {
    Q_OBJECT
private slots:
    // The lamp shows the relay's real state and the card is shown and
    // answered, whether the card shares the answer's chunk or follows it.
    void cardRightBehindTheRelayAnswer_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("in the same chunk") << u"card-after=0:relay-set@1"_s;
        QTest::newRow("65 ms later") << u"card-after=65:relay-set@1"_s;
    }
    void cardRightBehindTheRelayAnswer() {
        QFETCH(QString, fault);
        LoopbackWindow w;
        QVERIFY2(w.serve(1, {fault}), qPrintable(w.emulator->error()));
        QVERIFY(w.connectReader(1));
        w.notices.messages.clear();
        QVERIFY(w.click(u"C1"_s));
        QTRY_COMPARE_WITH_TIMEOUT(w.c().label(u"ID1"_s).text(), u"20000001"_s, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w.lamp(u"LED1"_s), u"red"_s, 5000);
        QTest::qWait(2500); // past the relay's deadline
        QCOMPARE(w.lamp(u"LED1"_s), u"red"_s);
        QCOMPARE(w.caption(u"C1"_s), kClose);
        QCOMPARE(w.lamp(u"ids"_s), u"white"_s);
        QCOMPARE(w.emulator->state().value(0).module.value(u"buzzer"_s), u"1"_s);
        QCOMPARE(w.notices.messages, Boxes{});
    }

    // However the device-ID answer comes, or if it never does, every card
    // before and after the wait for it is shown and answered with the
    // buzzer, and the ID is shown when it comes. A missing or late ID is
    // said on the link line.
    void cardsAroundTheDeviceId_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("before"); // cards shown before the second is pushed
        QTest::addColumn<QString>("id");         // shown at the end
        QTest::addColumn<bool>("late");          // not within the wait for it
        QTest::newRow("no device ID")
            << u"no-answer:device-id@1"_s << QStringList{u"12345678"_s} << QString() << true;
        QTest::newRow("a card in two pieces right after the ID")
            << u"split-card=300:device-id@1"_s << QStringList{u"20000001"_s, u"12345678"_s}
            << u"01-0A-FF-10-01"_s << false;
        QTest::newRow("one byte every 400 ms")
            << u"trickle=400@1"_s << QStringList{u"12345678"_s} << u"01-0A-FF-10-01"_s << true;
    }
    void cardsAroundTheDeviceId() {
        QFETCH(QString, fault);
        QFETCH(QStringList, before);
        QFETCH(QString, id);
        QFETCH(bool, late);
        LoopbackWindow w;
        QVERIFY2(w.serve(1, {fault}), qPrintable(w.emulator->error()));
        QStringList seen;
        QObject::connect(&w.engines(), &Engines::cardRead,
                         [&seen](const QString& number) { seen << number; });
        QVERIFY(w.search(u"Command16"_s) && w.select(1));
        QTRY_VERIFY_WITH_TIMEOUT(w.engines().parts().winsock1().isConnected(), 5000);
        QElapsedTimer since;
        since.start();
        auto push = [&w](const QString& number) {
            w.emulator->command(u"card 1 "_s + number);
            QCOMPARE(w.emulator->readLine(), u"card %1 sent on 1 connection(s)"_s.arg(number));
        };
        auto buzzers = [&w] { return w.emulator->state().value(0).module.value(u"buzzer"_s); };
        const QString missing = u", no device ID from the reader in 2 s"_s;
        auto line = [&w] { return w.c().label(u"LinkState"_s).text(); };

        if (fault.startsWith(u"split"_s))
            QTRY_COMPARE_WITH_TIMEOUT(seen, QStringList{u"20000001"_s}, 5000);
        push(u"12345678"_s);
        QTRY_COMPARE_WITH_TIMEOUT(seen, before, 20000);
        QTest::qWait(int(std::max<qint64>(0, 2500 - since.elapsed()))); // past the wait for the ID
        push(u"1234567890"_s);
        QTRY_COMPARE_WITH_TIMEOUT(seen, before + QStringList{u"1234567890"_s}, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(buzzers(), QString::number(seen.size()), 5000);
        QCOMPARE(w.c().label(u"ID0"_s).text(), id);
        QCOMPARE(w.form().mainNotice.isVisible(), id.isEmpty());
        QVERIFY2(line().endsWith(missing) == late, qPrintable(line()));
        QCOMPARE(w.lamp(u"ids"_s), u"white"_s);
    }

    // A reader whose port answers no connect: "connecting to …" while the
    // connect runs, then the connection-error box from the reader's own
    // time-out, not from the kernel's retries minutes later.
    void silentPortTimesOut() {
        LoopbackWindow w;
        QVERIFY2(w.serve(1, {u"silent-tcp@1"_s}), qPrintable(w.emulator->error()));
        QVERIFY(w.search(u"Command16"_s));
        w.notices.messages.clear();
        QVERIFY(w.select(1));
        QCOMPARE(w.c().label(u"LinkState"_s).text(), u"connecting to 127.0.0.2 …"_s);
        QTRY_COMPARE_WITH_TIMEOUT(w.notices.messages, (Boxes{{kConnectLost, u"warning"_s}}), 10000);
        QVERIFY(QRegularExpression(u"^no link to 127\\.0\\.0\\.2 at .*, no answer in time$"_s)
                    .match(w.c().label(u"LinkState"_s).text())
                    .hasMatch());
        QVERIFY(!w.engines().parts().winsock1().isConnected());
        QCOMPARE(w.lamp(u"Shape14"_s), u"grey"_s);
    }
};

QTEST_MAIN(ReaderLinkFaultTest)
#include "reader_link_fault_test.moc"
