// The "direct ip" sweep on the in-memory net: the probes in order, their
// outcomes, "STOP", the end of a sweep and the connect time-out tick.
#include "list_rows.h"
#include "window_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::listRows;
using rmt::test::RecordedMessage;
using rmt::test::WindowFixture;

namespace {

constexpr quint16 kReaderPort = 50123;

rmt::NetSettings settings() {
    rmt::NetSettings s;
    s.readerPort = kReaderPort;
    return s;
}

QStringList attempts(const QString& network, int from, int to) {
    QStringList out;
    for (int host = from; host <= to; ++host)
        out << u"%1.%2:%3"_s.arg(network).arg(host).arg(kReaderPort);
    return out;
}

} // namespace

class SweepRunTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;

    void directIpReady(int hostTimeMs = 300) {
        f = std::make_unique<WindowFixture>(settings());
        f->controls().option(u"SweepOwnNet"_s).setChecked(true);
        f->controls().text(u"SweepTime"_s).setText(QString::number(hostTimeMs));
        f->setChecked(u"Check2"_s, true);
        f->setChecked(u"Check3"_s, true);
    }
    void clickScan() { f->click(u"Commands"_s); }
    rmt::IntervalTimer& timerout() { return f->engines().timerout(); }

    void verifyIdle() {
        rmt::Engines& e = f->engines();
        QCOMPARE(e.sweep.sweepHost(), 2);
        QCOMPARE(e.session.foundCount, 0);
        QVERIFY(!e.sweep.sweepRunning());
        QVERIFY(!e.sweep.sweepToggle());
        QCOMPARE(f->controls().button(u"Commands"_s).text(), u"SCAN"_s);
        QVERIFY(!timerout().isEnabled());
        QCOMPARE(timerout().interval(), 1000);
        QCOMPARE(f->net.tcp->state(), rmt::test::FakeTcpLink::State::Closed);
    }

private slots:
    void ownNetworkIsProbedInOrderOnePerHostTime() {
        directIpReady(300);
        clickScan();
        QCOMPARE(f->controls().button(u"Commands"_s).text(), u"STOP"_s);
        QCOMPARE(f->net.tcp->connectAttempts, attempts(u"192.168.0"_s, 2, 2));
        QCOMPARE(f->controls().label(u"SweepStatus"_s).text(), u"IP LIST：Scaning...192.168.0.2"_s);
        f->net.clock.advance(299);
        QCOMPARE(f->net.tcp->connectAttempts.size(), 1);
        f->net.clock.advance(1);
        QCOMPARE(f->net.tcp->connectAttempts, attempts(u"192.168.0"_s, 2, 3));

        f->net.clock.advance(251 * 300);
        QCOMPARE(f->net.tcp->connectAttempts, attempts(u"192.168.0"_s, 2, 254));
        QVERIFY(f->notices.messages.isEmpty());
        QCOMPARE(f->controls().label(u"SweepStatus"_s).text(),
                 u"IP LIST：Scaning...192.168.0.254"_s);

        f->notices.whileOpen = [this] { verifyIdle(); };
        f->net.clock.advance(300);
        f->notices.whileOpen = nullptr;
        QCOMPARE(f->notices.messages,
                 (QList<RecordedMessage>{{u"scan completed！"_s, u"warning"_s}}));
        QCOMPARE(f->controls().label(u"SweepStatus"_s).text(), u"IP list：scan completed"_s);
        verifyIdle();
        f->net.clock.advance(10000);
        QCOMPARE(f->net.tcp->connectAttempts.size(), 253);
        QCOMPARE(f->notices.messages.size(), 1);
    }

    void stopEndsTheSweepAtOnceAndScanStartsOver() {
        directIpReady(300);
        clickScan();
        f->net.clock.advance(600);
        QCOMPARE(f->net.tcp->connectAttempts.size(), 3);
        QCOMPARE(f->net.tcp->state(), rmt::test::FakeTcpLink::State::Connecting);

        clickScan(); // "STOP"
        QCOMPARE(f->notices.messages,
                 (QList<RecordedMessage>{{u"scan completed！"_s, u"warning"_s}}));
        verifyIdle();
        f->net.tcp->accept(); // the abandoned probe can no longer land
        f->net.clock.advance(5000);
        QCOMPARE(f->net.tcp->connectAttempts.size(), 3);
        QCOMPARE(f->controls().list(u"ListIP"_s).count(), 0);

        clickScan();
        QCOMPARE(f->net.tcp->connectAttempts.last(), attempts(u"192.168.0"_s, 2, 2).first());
        QVERIFY(f->engines().sweep.sweepRunning());
    }

    // Refused and connected probes move on at once; an unanswered one gets
    // the whole per-host time. Only hosts that accepted are listed.
    void foundHostsAreListedWithAlignedEmptyMacRows() {
        directIpReady(500);
        f->controls().list(u"ListIP"_s).addItems({u"10.0.0.7"_s, u"10.0.0.8"_s});
        f->controls().list(u"ListMAC"_s).addItems({u"00-11-22-33-44-55"_s, u"66-77-88-99-AA-BB"_s});
        clickScan();
        QCOMPARE(f->controls().list(u"ListIP"_s).count(), 0);
        QCOMPARE(f->controls().list(u"ListMAC"_s).count(), 0);

        f->net.tcp->refuse(); // .2
        f->net.clock.advance(1);
        f->net.tcp->accept(); // .3
        QCOMPARE(f->net.tcp->state(), rmt::test::FakeTcpLink::State::Closed);
        f->net.clock.advance(1);
        f->net.clock.advance(500); // .4 never answers
        f->net.tcp->accept();      // .5
        f->net.clock.advance(1);
        QCOMPARE(f->net.tcp->connectAttempts, attempts(u"192.168.0"_s, 2, 6));
        QCOMPARE(f->net.clock.now(), 503);

        QCOMPARE(listRows(f->controls().list(u"ListIP"_s)),
                 (QStringList{u"192.168.0.3"_s, u"192.168.0.5"_s}));
        QCOMPARE(listRows(f->controls().list(u"ListMAC"_s)), (QStringList{QString(), QString()}));
        QCOMPARE(f->engines().session.foundCount, 2);
        // A probe is not a reader connection: nothing is said or sent to the host.
        QVERIFY(f->notices.messages.isEmpty());
        QVERIFY(f->net.tcp->sent.isEmpty());
        QCOMPARE(int(f->engines().session.linkMode), 0);

        clickScan(); // "STOP": the found hosts stay listed
        QCOMPARE(f->controls().list(u"ListIP"_s).count(), 2);
        QCOMPARE(f->controls().list(u"ListMAC"_s).count(), 2);
    }

    void inputsThatTurnBadMidSweepStopIt() {
        directIpReady(300);
        clickScan();
        f->net.clock.advance(300);
        f->controls().text(u"SweepTime"_s).setText(u"5"_s);
        f->net.clock.advance(300);
        QCOMPARE(
            f->notices.messages,
            (QList<RecordedMessage>{
                {u"Milliseconds per host: must be a number from 10 to 60000"_s, u"warning"_s}}));
        QCOMPARE(f->net.tcp->connectAttempts.size(), 2);
        verifyIdle();
    }

    // Outside a sweep Timerout is the time-out of a TCP connect by "Connect".
    void timeoutTickOutsideASweepReportsAFailedConnect() {
        directIpReady();
        f->net.tcp->setRemoteHost(u"192.168.0.77"_s);
        f->net.tcp->connectToRemote();
        rmt::restartTimer(timerout(), 1000);
        f->net.clock.advance(999);
        QVERIFY(f->notices.messages.isEmpty());
        f->net.clock.advance(1);
        QCOMPARE(f->notices.messages,
                 (QList<RecordedMessage>{
                     {u"IP does not exist, please new connection！"_s, u"notes"_s}}));
        QCOMPARE(f->net.tcp->state(), rmt::test::FakeTcpLink::State::Closed);
        QVERIFY(!timerout().isEnabled());
        QCOMPARE(timerout().interval(), 1000);
        f->net.clock.advance(5000);
        QCOMPARE(f->notices.messages.size(), 1);
        QCOMPARE(f->net.tcp->connectAttempts.size(), 1);
    }
};

QTEST_MAIN(SweepRunTest)
#include "sweep_run_test.moc"
