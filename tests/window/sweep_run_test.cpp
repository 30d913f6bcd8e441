// The "direct ip" sweep on the in-memory net: many probes at once, their
// outcomes, the progress line, "STOP", the end of a sweep and the connect
// time-out tick.
#include "engines/engine_parts.h"
#include "list_rows.h"
#include "window_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::FakeTcpLink;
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

    void directIpReady(int hostTimeMs = 300, int probesAtOnce = 64) {
        f = std::make_unique<WindowFixture>(settings());
        f->controls().option(u"SweepOwnNet"_s).setChecked(true);
        f->controls().text(u"SweepTime"_s).setText(QString::number(hostTimeMs));
        f->controls().text(u"SweepProbes"_s).setText(QString::number(probesAtOnce));
        f->setChecked(u"Check2"_s, true);
        f->setChecked(u"Check3"_s, true);
    }
    void clickScan() { f->click(u"Commands"_s); }
    rmt::IntervalTimer& timerout() { return f->engines().parts().timerout(); }
    QString status() { return f->controls().label(u"SweepStatus"_s).text(); }
    FakeTcpLink* probeTo(int host) { return f->net.probeTo(u"192.168.0.%1"_s.arg(host)); }

    void verifyIdle() {
        rmt::Engines& e = f->engines();
        QCOMPARE(e.parts().sweep.sweepHost(), 2);
        QCOMPARE(e.parts().session.foundCount, 0);
        QVERIFY(!e.parts().sweep.sweepRunning());
        QVERIFY(!e.parts().sweep.sweepToggle());
        QCOMPARE(e.parts().sweep.probesInFlight(), 0);
        QCOMPARE(f->controls().button(u"Commands"_s).text(), u"SCAN"_s);
        for (FakeTcpLink* probe : f->net.probes)
            QCOMPARE(probe->state(), FakeTcpLink::State::Closed);
        for (rmt::test::FakeTimer* timer : f->net.timers)
            if (timer->objectName().isEmpty()) // the probes' own, not the window's named ones
                QVERIFY(!timer->isActive());
        QVERIFY(!timerout().isEnabled());
        QCOMPARE(timerout().interval(), 1000);
        QCOMPARE(f->net.tcp->state(), FakeTcpLink::State::Closed);
    }

private slots:
    // 253 hosts in four rounds of 64 probes when nobody answers; Winsock1 is
    // never touched.
    void ownNetworkIsProbedManyHostsAtOnce() {
        directIpReady(300);
        clickScan();
        QCOMPARE(f->controls().button(u"Commands"_s).text(), u"STOP"_s);
        QCOMPARE(f->net.probeAttempts, attempts(u"192.168.0"_s, 2, 65));
        QCOMPARE(status(),
                 u"IP LIST：Scaning...192.168.0.65  0 of 253 hosts done, 0 found, 1.20 s left"_s);
        f->net.clock.advance(299);
        QCOMPARE(f->net.probeAttempts.size(), 64);
        f->net.clock.advance(1);
        QCOMPARE(f->net.probeAttempts, attempts(u"192.168.0"_s, 2, 129));
        QCOMPARE(status(),
                 u"IP LIST：Scaning...192.168.0.129  64 of 253 hosts done, 0 found, 0.89 s left"_s);

        f->net.clock.advance(600);
        QCOMPARE(f->net.probeAttempts, attempts(u"192.168.0"_s, 2, 254));
        QVERIFY(f->notices.messages.isEmpty());

        f->notices.whileOpen = [this] { verifyIdle(); };
        f->net.clock.advance(300);
        f->notices.whileOpen = nullptr;
        QCOMPARE(f->notices.messages,
                 (QList<RecordedMessage>{{u"scan completed！"_s, u"warning"_s}}));
        QCOMPARE(status(), u"IP list：scan completed, 0 found in 1.20 s"_s);
        verifyIdle();
        QVERIFY(f->net.tcp->connectAttempts.isEmpty());
        f->net.clock.advance(10000);
        QCOMPARE(f->net.probeAttempts.size(), 253);
        QCOMPARE(f->notices.messages.size(), 1);
    }

    void stopEndsEveryProbeAtOnceAndScanStartsOver() {
        directIpReady(300);
        clickScan();
        f->net.clock.advance(300);
        QCOMPARE(f->net.probeAttempts.size(), 128);
        FakeTcpLink* late = probeTo(70);
        QVERIFY(late);

        clickScan(); // "STOP"
        QCOMPARE(f->notices.messages,
                 (QList<RecordedMessage>{{u"scan completed！"_s, u"warning"_s}}));
        QCOMPARE(status(), u"IP list：stopped at 192.168.0.66, 0 found"_s);
        verifyIdle();
        late->accept(); // the abandoned probe can no longer land
        f->net.clock.advance(5000);
        QCOMPARE(f->net.probeAttempts.size(), 128);
        QCOMPARE(f->controls().list(u"ListIP"_s).count(), 0);

        clickScan();
        QCOMPARE(f->net.probeAttempts.mid(128), attempts(u"192.168.0"_s, 2, 65));
        QVERIFY(f->engines().parts().sweep.sweepRunning());
    }

    // A refused or accepted probe makes room for the next host at once; an
    // unanswered one gets the whole per-host time. Only hosts that accepted are listed,
    // in ascending order whatever order they answered in.
    void foundHostsAreListedInHostOrderWithEmptyMacRows() {
        directIpReady(500);
        f->controls().list(u"ListIP"_s).addItems({u"10.0.0.7"_s, u"10.0.0.8"_s});
        f->controls().list(u"ListMAC"_s).addItems({u"00-11-22-33-44-55"_s, u"66-77-88-99-AA-BB"_s});
        clickScan();
        QCOMPARE(f->controls().list(u"ListIP"_s).count(), 0);
        QCOMPARE(f->controls().list(u"ListMAC"_s).count(), 0);

        probeTo(40)->accept();
        probeTo(7)->accept();
        probeTo(3)->refuse();
        QCOMPARE(f->net.probeAttempts, attempts(u"192.168.0"_s, 2, 68));
        f->net.clock.advance(1);
        probeTo(12)->accept();
        f->net.clock.advance(499); // the rest of the first round never answers
        probeTo(100)->accept();
        probeTo(69)->accept();

        QCOMPARE(listRows(f->controls().list(u"ListIP"_s)),
                 (QStringList{u"192.168.0.7"_s, u"192.168.0.12"_s, u"192.168.0.40"_s,
                              u"192.168.0.69"_s, u"192.168.0.100"_s}));
        QCOMPARE(listRows(f->controls().list(u"ListMAC"_s)), QStringList(5, QString()));
        QVERIFY(status().contains(u", 5 found, "_s));
        // A probe is not a reader connection: nothing is said or sent to the host.
        QVERIFY(f->notices.messages.isEmpty());
        for (FakeTcpLink* probe : f->net.probes)
            QVERIFY(probe->sent.isEmpty());
        QVERIFY(!f->engines().repliesForReader());

        clickScan(); // "STOP": the found hosts stay listed
        QCOMPARE(f->controls().list(u"ListIP"_s).count(), 5);
        QCOMPARE(f->controls().list(u"ListMAC"_s).count(), 5);
        QCOMPARE(status(), u"IP list：stopped at 192.168.0.70, 5 found"_s);
    }

    void inputsThatTurnBadMidSweepStopIt() {
        directIpReady(300, 2);
        clickScan();
        f->net.clock.advance(300);
        QCOMPARE(f->net.probeAttempts.size(), 4);
        f->controls().text(u"SweepTime"_s).setText(u"5"_s);
        f->net.clock.advance(300);
        QCOMPARE(
            f->notices.messages,
            (QList<RecordedMessage>{
                {u"Milliseconds per host: must be a number from 10 to 60000"_s, u"warning"_s}}));
        QCOMPARE(f->net.probeAttempts.size(), 4);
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
