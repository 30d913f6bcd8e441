// What the sweep makes of its inputs when it starts: the network, the range
// and the probes at once it starts with, or the message that names the bad
// field and no sweep.
#include "engines/engine_parts.h"
#include "window_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::RecordedMessage;
using rmt::test::WindowFixture;

namespace {
const QString kBadNetwork = u"Network: each of the three octets must be a number from 0 to 255"_s;
const QString kBadFirstHost = u"First host: must be a number from 1 to 254"_s;
const QString kBadTime = u"Milliseconds per host: must be a number from 10 to 60000"_s;
const QString kBadOwnNetwork = u"Own network: this PC's address gives no network to sweep"_s;
const QString kBadProbes = u"Probes at once: must be a number from 1 to 64"_s;
QString badLastHost(int first) {
    return u"Last host: must be a number from the first host (%1) up; 255 or more sweeps up to 254"_s
        .arg(first);
}
} // namespace

class SweepInputsTest : public QObject {
    Q_OBJECT
private slots:
    void startOfASweep_data() {
        QTest::addColumn<QString>("localAddress");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QStringList>("boxes"); // Textdip1..4: network and last host
        QTest::addColumn<QString>("firstHost");
        QTest::addColumn<QString>("hostTime");
        QTest::addColumn<QString>("probes");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("firstProbes"); // the hosts probed at once
        QTest::addColumn<int>("timeoutMs");

        const QString own = u"172.16.5.9"_s;
        const QStringList net{u"10"_s, u"1"_s, u"2"_s, u"255"_s};
        const auto boxes = [](const char* a, const char* b, const char* c, const char* d) {
            return QStringList{QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c),
                               QString::fromUtf8(d)};
        };
        QTest::newRow("own network starts at 2, typed host ignored")
            << own << false << net << u"abc"_s << u"300"_s << u"3"_s << QString()
            << QStringList{u"172.16.5.2"_s, u"172.16.5.3"_s, u"172.16.5.4"_s} << 300;
        QTest::newRow("own network up to the last host")
            << own << false << boxes("x", "", "", "3") << u"2"_s << u"300"_s << u"64"_s << QString()
            << QStringList{u"172.16.5.2"_s, u"172.16.5.3"_s} << 300;
        QTest::newRow("typed network and first host")
            << own << true << net << u"200"_s << u"45"_s << u"1"_s << QString()
            << QStringList{u"10.1.2.200"_s} << 45;
        QTest::newRow("first octet trimmed, leading zero dropped")
            << own << true << boxes(" 010 ", "0", "255", "1") << u"1"_s << u"10"_s << u"64"_s
            << QString() << QStringList{u"10.0.255.1"_s} << 10;
        QTest::newRow("last host 255 or more: up to 254")
            << own << true << boxes("10", "1", "2", "99999") << u"252"_s << u"60000"_s << u"64"_s
            << QString() << QStringList{u"10.1.2.252"_s, u"10.1.2.253"_s, u"10.1.2.254"_s} << 60000;
        QTest::newRow("octet above 255")
            << own << true << boxes("10", "256", "2", "255") << u"2"_s << u"300"_s << u"64"_s
            << kBadNetwork << QStringList() << 0;
        QTest::newRow("octet blank past the first")
            << own << true << boxes("10", "1", " 2", "255") << u"2"_s << u"300"_s << u"64"_s
            << kBadNetwork << QStringList() << 0;
        QTest::newRow("octet empty") << own << true << boxes("10", "", "2", "255") << u"2"_s
                                     << u"300"_s << u"64"_s << kBadNetwork << QStringList() << 0;
        QTest::newRow("octet negative") << own << true << boxes("-1", "1", "2", "255") << u"2"_s
                                        << u"300"_s << u"64"_s << kBadNetwork << QStringList() << 0;
        QTest::newRow("first host 0") << own << true << net << u"0"_s << u"300"_s << u"64"_s
                                      << kBadFirstHost << QStringList() << 0;
        QTest::newRow("first host 255") << own << true << net << u"255"_s << u"300"_s << u"64"_s
                                        << kBadFirstHost << QStringList() << 0;
        QTest::newRow("first host not a number") << own << true << net << u"2a"_s << u"300"_s
                                                 << u"64"_s << kBadFirstHost << QStringList() << 0;
        QTest::newRow("last host below the first")
            << own << true << boxes("10", "1", "2", "99") << u"100"_s << u"300"_s << u"64"_s
            << badLastHost(100) << QStringList() << 0;
        QTest::newRow("last host below 2 on the own network")
            << own << false << boxes("10", "1", "2", "1") << u"2"_s << u"300"_s << u"64"_s
            << badLastHost(2) << QStringList() << 0;
        QTest::newRow("last host not a number")
            << own << true << boxes("10", "1", "2", "25 5") << u"2"_s << u"300"_s << u"64"_s
            << badLastHost(2) << QStringList() << 0;
        QTest::newRow("time below 10")
            << own << false << net << u"2"_s << u"9"_s << u"64"_s << kBadTime << QStringList() << 0;
        QTest::newRow("time above 60000") << own << true << net << u"2"_s << u"60001"_s << u"64"_s
                                          << kBadTime << QStringList() << 0;
        QTest::newRow("time empty") << own << false << net << u"2"_s << QString() << u"64"_s
                                    << kBadTime << QStringList() << 0;
        QTest::newRow("probes 0") << own << false << net << u"2"_s << u"300"_s << u"0"_s
                                  << kBadProbes << QStringList() << 0;
        QTest::newRow("probes above 64") << own << false << net << u"2"_s << u"300"_s << u"65"_s
                                         << kBadProbes << QStringList() << 0;
        QTest::newRow("probes empty") << own << false << net << u"2"_s << u"300"_s << QString()
                                      << kBadProbes << QStringList() << 0;
        QTest::newRow("own address unusable") << u"fe80::1"_s << false << net << u"2"_s << u"300"_s
                                              << u"64"_s << kBadOwnNetwork << QStringList() << 0;
    }

    void startOfASweep() {
        QFETCH(QString, localAddress);
        QFETCH(bool, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QString, firstHost);
        QFETCH(QString, hostTime);
        QFETCH(QString, probes);
        QFETCH(QString, problem);
        QFETCH(QStringList, firstProbes);
        QFETCH(int, timeoutMs);

        rmt::NetSettings settings;
        settings.localAddress = localAddress;
        WindowFixture f(settings);
        rmt::test::Controls& c = f.controls();
        c.option(typed ? u"SweepTypedNet"_s : u"SweepOwnNet"_s).setChecked(true);
        for (int i = 0; i < 4; ++i)
            c.text(u"Textdip%1"_s.arg(i + 1)).setText(boxes[i]);
        c.text(u"SweepFirstHost"_s).setText(firstHost);
        c.text(u"SweepTime"_s).setText(hostTime);
        c.text(u"SweepProbes"_s).setText(probes);
        f.setChecked(u"Check2"_s, true);
        f.setChecked(u"Check3"_s, true);
        c.list(u"ListIP"_s).addItem(u"10.9.9.9"_s);

        f.click(u"Commands"_s);

        if (problem.isEmpty()) {
            QVERIFY(f.notices.messages.isEmpty());
            QStringList expected;
            for (const QString& host : firstProbes)
                expected << u"%1:%2"_s.arg(host).arg(
                    f.engines().parts().session.settings.readerPort);
            QCOMPARE(f.net.probeAttempts, expected);
            QVERIFY(f.engines().parts().sweep.sweepRunning());
            for (rmt::test::FakeTimer* timer : f.net.timers)
                if (timer->objectName().isEmpty()) // the probes' own, not the window's named ones
                    QCOMPARE(timer->interval(), timeoutMs);
            QCOMPARE(c.list(u"ListIP"_s).count(), 0);
        } else {
            QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{problem, u"warning"_s}}));
            QVERIFY(f.net.probeAttempts.isEmpty());
            QVERIFY(!f.engines().parts().sweep.sweepRunning());
            QVERIFY(!f.engines().parts().sweep.sweepToggle());
            QVERIFY(f.net.tcp->connectAttempts.isEmpty());
            QCOMPARE(c.list(u"ListIP"_s).count(), 1);
            QVERIFY(c.button(u"Commands"_s).text() != u"STOP"_s);
        }
    }
};

QTEST_MAIN(SweepInputsTest)
#include "sweep_inputs_test.moc"
