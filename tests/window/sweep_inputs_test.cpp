// What the sweep makes of its inputs when it starts: the network and first
// host it probes, or the message that names the bad field and no sweep.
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
} // namespace

class SweepInputsTest : public QObject {
    Q_OBJECT
private slots:
    void startOfASweep_data() {
        QTest::addColumn<QString>("localAddress");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QStringList>("network"); // SweepNet1..3
        QTest::addColumn<QString>("firstHost");
        QTest::addColumn<QString>("hostTime");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("firstProbe");
        QTest::addColumn<int>("timeoutMs");

        const QStringList net{u"10"_s, u"1"_s, u"2"_s};
        QTest::newRow("own network starts at 2, typed host ignored")
            << u"172.16.5.9"_s << false << net << u"abc"_s << u"300"_s << QString()
            << u"172.16.5.2"_s << 300;
        QTest::newRow("typed network and first host")
            << u"172.16.5.9"_s << true << net << u"200"_s << u"45"_s << QString() << u"10.1.2.200"_s
            << 45;
        QTest::newRow("first octet trimmed, leading zero dropped")
            << u"172.16.5.9"_s << true << QStringList{u" 010 "_s, u"0"_s, u"255"_s} << u"1"_s
            << u"10"_s << QString() << u"10.0.255.1"_s << 10;
        QTest::newRow("last host and longest time")
            << u"172.16.5.9"_s << true << net << u"254"_s << u"60000"_s << QString()
            << u"10.1.2.254"_s << 60000;
        QTest::newRow("octet above 255")
            << u"172.16.5.9"_s << true << QStringList{u"10"_s, u"256"_s, u"2"_s} << u"2"_s
            << u"300"_s << kBadNetwork << QString() << 0;
        QTest::newRow("octet blank past the first")
            << u"172.16.5.9"_s << true << QStringList{u"10"_s, u"1"_s, u" 2"_s} << u"2"_s
            << u"300"_s << kBadNetwork << QString() << 0;
        QTest::newRow("octet empty")
            << u"172.16.5.9"_s << true << QStringList{u"10"_s, QString(), u"2"_s} << u"2"_s
            << u"300"_s << kBadNetwork << QString() << 0;
        QTest::newRow("octet negative")
            << u"172.16.5.9"_s << true << QStringList{u"-1"_s, u"1"_s, u"2"_s} << u"2"_s << u"300"_s
            << kBadNetwork << QString() << 0;
        QTest::newRow("first host 0") << u"172.16.5.9"_s << true << net << u"0"_s << u"300"_s
                                      << kBadFirstHost << QString() << 0;
        QTest::newRow("first host 255") << u"172.16.5.9"_s << true << net << u"255"_s << u"300"_s
                                        << kBadFirstHost << QString() << 0;
        QTest::newRow("first host not a number") << u"172.16.5.9"_s << true << net << u"2a"_s
                                                 << u"300"_s << kBadFirstHost << QString() << 0;
        QTest::newRow("time below 10")
            << u"172.16.5.9"_s << false << net << u"2"_s << u"9"_s << kBadTime << QString() << 0;
        QTest::newRow("time above 60000")
            << u"172.16.5.9"_s << true << net << u"2"_s << u"60001"_s << kBadTime << QString() << 0;
        QTest::newRow("time empty")
            << u"172.16.5.9"_s << false << net << u"2"_s << QString() << kBadTime << QString() << 0;
        QTest::newRow("own address unusable") << u"fe80::1"_s << false << net << u"2"_s << u"300"_s
                                              << kBadOwnNetwork << QString() << 0;
    }

    void startOfASweep() {
        QFETCH(QString, localAddress);
        QFETCH(bool, typed);
        QFETCH(QStringList, network);
        QFETCH(QString, firstHost);
        QFETCH(QString, hostTime);
        QFETCH(QString, problem);
        QFETCH(QString, firstProbe);
        QFETCH(int, timeoutMs);

        rmt::NetSettings settings;
        settings.localAddress = localAddress;
        WindowFixture f(settings);
        rmt::Controls& c = f.controls();
        c.option(typed ? u"SweepTypedNet"_s : u"SweepOwnNet"_s).setChecked(true);
        for (int i = 0; i < 3; ++i)
            c.text(u"SweepNet%1"_s.arg(i + 1)).setText(network[i]);
        c.text(u"SweepFirstHost"_s).setText(firstHost);
        c.text(u"SweepTime"_s).setText(hostTime);
        f.setChecked(u"Check2"_s, true);
        f.setChecked(u"Check3"_s, true);
        c.list(u"ListIP"_s).addItem(u"10.9.9.9"_s);

        f.click(u"Commands"_s);

        if (problem.isEmpty()) {
            QVERIFY(f.notices.messages.isEmpty());
            QCOMPARE(f.net.tcp->connectAttempts,
                     QStringList{u"%1:%2"_s.arg(firstProbe).arg(f.engines().session.settings.readerPort)});
            QVERIFY(f.engines().sweep.sweepRunning());
            QCOMPARE(f.engines().timerout().interval(), timeoutMs);
            QCOMPARE(c.list(u"ListIP"_s).count(), 0);
        } else {
            QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{problem, u"warning"_s}}));
            QVERIFY(f.net.tcp->connectAttempts.isEmpty());
            QVERIFY(!f.engines().sweep.sweepRunning());
            QVERIFY(!f.engines().sweep.sweepToggle());
            QVERIFY(!f.engines().timerout().isEnabled());
            QCOMPARE(c.list(u"ListIP"_s).count(), 1);
            QVERIFY(c.button(u"Commands"_s).text() != u"STOP"_s);
        }
    }
};

QTEST_MAIN(SweepInputsTest)
#include "sweep_inputs_test.moc"
