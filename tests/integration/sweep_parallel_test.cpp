// The parallel sweep on real sockets: three emulated modules among hosts that
// refuse, found in ascending order, and a found module opened as a reader.
#include "engines/engine_parts.h"
#include "list_rows.h"
#include "loopback_window.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::LoopbackWindow;
using rmt::test::listRows;
using rmt::test::moduleIp;
using rmt::test::RecordedMessage;

// The test drives one window through two stages that share its emulator and recorded notices. The
// sweep must finish and leave no probe open before a listed row is opened, and the notices are
// emptied in between so that the connect box can only come from the second stage.
class SweepParallelTest : public QObject {
    Q_OBJECT
private slots:
    void modulesAreFoundInOrderAndOpenAsReaders() {
        LoopbackWindow w;
        QVERIFY2(w.serve(3), qPrintable(w.emulator->error()));
        rmt::test::Controls& c = w.c();
        c.option(u"SweepTypedNet"_s).setChecked(true);
        const QStringList boxes{u"127"_s, u"0"_s, u"0"_s, u"255"_s};
        // Box names count from 1, so i = 3 puts 255 into Textdip4.
        for (int i = 0; i < 4; ++i)
            c.text(u"Textdip%1"_s.arg(i + 1)).setText(boxes[i]);
        c.text(u"SweepFirstHost"_s).setText(u"2"_s);
        c.text(u"SweepTime"_s).setText(u"1000"_s);
        c.text(u"SweepProbes"_s).setText(u"64"_s);
        c.check(u"Check2"_s).click();
        c.check(u"Check3"_s).click();

        QVERIFY(w.click(u"Commands"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!w.notices.messages.isEmpty(), 20000);
        QCOMPARE(w.notices.messages,
                 (QList<RecordedMessage>{{u"scan completed！"_s, u"warning"_s}}));
        // The comparison is order-sensitive: with up to 64 probes open at once, answers may arrive
        // in another order than the rows must have.
        QCOMPARE(listRows(c.list(u"ListIP"_s)),
                 (QStringList{moduleIp(1), moduleIp(2), moduleIp(3)}));
        // Each found address still gets a MAC row, left empty, so both lists keep the same length.
        QCOMPARE(listRows(c.list(u"ListMAC"_s)), QStringList(3, QString()));
        QVERIFY(
            c.label(u"SweepStatus"_s).text().startsWith(u"IP list：scan completed, 3 found in "_s));
        QVERIFY(!w.engines().parts().sweep.sweepRunning());
        QCOMPARE(w.engines().parts().sweep.probesInFlight(), 0);
        // Probes carry nothing, not even a device-ID request.
        QVERIFY2(!w.emulator->errorText().contains(u"TCP received"_s),
                 qPrintable(w.emulator->errorText()));

        // Opened as a reader: the connect box, the device ID, a relay reply.
        w.notices.messages.clear();
        QListWidget& ips = c.list(u"ListIP"_s);
        // Rows count from 0, so row 2 is module 3. Emitting the signal by hand does not move the
        // current row, so it is set first.
        ips.setCurrentRow(2);
        emit ips.itemDoubleClicked(ips.item(2));
        // Checked without waiting, as the context must change within the signal; the device ID
        // needs a network round trip.
        QVERIFY(w.engines().parts().session.readerContext);
        QTRY_COMPARE_WITH_TIMEOUT(c.label(u"ID0"_s).text(), rmt::test::deviceId(3), 5000);
        QVERIFY(w.notices.messages.contains({u"equipment connect success！"_s, u"warning"_s}));
        QCOMPARE(w.engines().parts().winsock1().remoteHost(), moduleIp(3));
        QVERIFY(w.click(u"R1"_s));
        QTRY_VERIFY_WITH_TIMEOUT(
            w.emulator->errorText().contains(u"TCP received from 127.0.0.1:"_s) &&
                w.emulator->errorText().contains(u": 55 AA"_s),
            5000);
    }
};

QTEST_MAIN(SweepParallelTest)
#include "sweep_parallel_test.moc"
