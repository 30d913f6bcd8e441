// A running sweep beside every other use of Winsock1: "Search Device" and
// choosing a reader, a row click and "Connect", opening a found host as a
// reader, and unticking "direct ip".
#include "engines/engine_parts.h"
#include "list_rows.h"
#include "window_fixture.h"

#include <QAction>
#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::FakeTcpLink;
using rmt::test::listRows;
using rmt::test::RecordedMessage;
using rmt::test::testSettings;
using rmt::test::WindowFixture;

namespace {

const RecordedMessage kConnected{u"equipment connect success！"_s, u"warning"_s};
const RecordedMessage kScanCompleted{u"scan completed！"_s, u"warning"_s};
const QByteArray kDeviceIdRequest = QByteArray::fromHex("01FFFFFF");

// The window sweeping its own network 192.168.0.x, 64 probes in flight,
// each given msPerHost (the box's own value when empty).
struct SweepingWindow : WindowFixture {
    explicit SweepingWindow(const QString& msPerHost = {}) : WindowFixture(testSettings()) {
        if (!msPerHost.isEmpty())
            controls().text(u"SweepTime"_s).setText(msPerHost);
        setChecked(u"Check2"_s, true);
        setChecked(u"Check3"_s, true);
        click(u"Commands"_s);
    }
    FakeTcpLink* probeTo(int host) { return net.probeTo(u"192.168.0.%1"_s.arg(host)); }
    QString readerAt(const QString& host) {
        return u"%1:%2"_s.arg(host).arg(engines().parts().session.settings.readerPort);
    }
    bool relaysEnabled() {
        return controls().button(u"C1"_s).isEnabled() && controls().button(u"Cread"_s).isEnabled();
    }
    int probesConnecting() {
        return int(std::count_if(net.probes.begin(), net.probes.end(), [](FakeTcpLink* p) {
            return p->state() == FakeTcpLink::State::Connecting;
        }));
    }
};

} // namespace

class SweepBesideTest : public QObject {
    Q_OBJECT
private slots:
    // A find that comes while the discovery fills the lists waits for the
    // window to end; the reader chosen then connects and is asked its ID.
    void readerFoundBySearchDeviceConnectsDuringASweep() {
        SweepingWindow f(u"1000"_s); // four rounds of probes outlast the search window
        f.click(u"Command16"_s);
        f.net.udp->deliver(QByteArray::fromHex("0001AAAAAAAAAAAA"), u"10.0.0.11"_s);
        f.probeTo(9)->accept();
        QCOMPARE(listRows(f.controls().list(u"ListIP"_s)), QStringList{u"10.0.0.11"_s});
        f.net.clock.advance(1500);
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        QCOMPARE(listRows(f.controls().list(u"ListIP"_s)),
                 (QStringList{u"10.0.0.11"_s, u"192.168.0.9"_s}));
        QCOMPARE(listRows(f.controls().list(u"ListMAC"_s)),
                 (QStringList{u"AA-AA-AA-AA-AA-AA"_s, QString()}));
        f.notices.messages.clear();

        f.controls().list(u"ListIP"_s).setCurrentRow(0);
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{f.readerAt(u"10.0.0.11"_s)});
        f.net.tcp->accept();
        QCOMPARE(f.notices.messages, QList<RecordedMessage>{kConnected});
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{kDeviceIdRequest});
        QCOMPARE(f.controls().list(u"ListIP"_s).count(), 2);
        QVERIFY(f.engines().parts().sweep.sweepRunning());
    }

    // Clicking a row closes Winsock1 and leaves every probe in flight;
    // "Connect" then opens the configuration link and turns into "CONFIG".
    void connectDuringASweepTurnsIntoConfig() {
        SweepingWindow f;
        f.probeTo(5)->accept();
        const int connecting = f.probesConnecting();
        QCOMPARE(connecting, 64);
        f.controls().list(u"ListIP"_s).setCurrentRow(0);
        QCOMPARE(f.probesConnecting(), connecting);
        QVERIFY(f.controls().button(u"peizhi"_s).isEnabled());

        f.click(u"peizhi"_s);
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{f.readerAt(u"192.168.0.5"_s)});
        f.net.tcp->accept();
        QCOMPARE(f.controls().button(u"peizhi"_s).text(), u"CONFIG"_s);
        QCOMPARE(f.notices.messages, QList<RecordedMessage>{kConnected});
        QCOMPARE(listRows(f.controls().list(u"ListIP"_s)), QStringList{u"192.168.0.5"_s});
        f.net.clock.advance(300); // the sweep went on: the first 64, one after .5, 64 more
        QCOMPARE(f.net.probeAttempts.size(), 129);
    }

    // A found host opened as a reader behaves as a reader chosen after
    // "Search Device"; "STOP" ends the sweep and leaves the reader alone.
    void foundHostOpensAsReader_data() {
        QTest::addColumn<bool>("byContextMenu");
        QTest::newRow("double-click") << false;
        QTest::newRow("Connect as reader") << true;
    }
    void foundHostOpensAsReader() {
        QFETCH(bool, byContextMenu);
        SweepingWindow f;
        f.probeTo(40)->accept();
        f.probeTo(5)->accept();
        QListWidget& ips = f.controls().list(u"ListIP"_s);
        ips.setCurrentRow(1); // the click that starts a double-click
        if (byContextMenu)
            ips.findChild<QAction*>(u"ConnectAsReader"_s)->trigger();
        else
            emit ips.itemDoubleClicked(ips.item(1));

        QVERIFY(f.engines().listForReader());
        QVERIFY(f.engines().repliesForReader());
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{f.readerAt(u"192.168.0.40"_s)});
        QVERIFY(f.relaysEnabled());
        f.net.tcp->accept();
        QCOMPARE(f.notices.messages, QList<RecordedMessage>{kConnected});
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{kDeviceIdRequest});
        f.net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID0"_s).text(), u"01-0A-FF-10-05"_s);
        emit ips.itemDoubleClicked(ips.item(1)); // already the reader: nothing reopens
        QCOMPARE(f.net.tcp->connectAttempts.size(), 1);

        f.click(u"Commands"_s); // "STOP"
        QCOMPARE(f.notices.messages.last(), kScanCompleted);
        QVERIFY(!f.engines().parts().sweep.sweepRunning());
        QVERIFY(f.engines().listForReader());
        QVERIFY(f.engines().repliesForReader());
        QCOMPARE(f.net.tcp->state(), FakeTcpLink::State::Connected);
        f.net.tcp->sent.clear();
        f.click(u"C1"_s);
        QCOMPARE(f.net.tcp->sent.size(), 1);
        QVERIFY(f.net.tcp->sent.first().startsWith(QByteArray::fromHex("55AA")));
    }

    void untickingDirectIpEndsTheSweep() {
        SweepingWindow f;
        f.net.clock.advance(100);
        f.setChecked(u"Check2"_s, false);
        QCOMPARE(f.notices.messages, QList<RecordedMessage>{kScanCompleted});
        QCOMPARE(f.controls().label(u"SweepStatus"_s).text(),
                 u"IP list：stopped at 192.168.0.2, 0 found"_s);
        QCOMPARE(f.controls().button(u"Commands"_s).text(), u"SCAN"_s);
        QCOMPARE(f.probesConnecting(), 0);
        QCOMPARE(f.engines().transport(), rmt::Transport::Udp);
        f.net.clock.advance(5000);
        QCOMPARE(f.net.probeAttempts.size(), 64);
    }

    void closingTheWindowEndsEveryProbe() {
        SweepingWindow f;
        f.window->close();
        QCOMPARE(f.probesConnecting(), 0);
        QVERIFY(!f.engines().parts().sweep.sweepRunning());
        f.net.clock.advance(5000);
        QCOMPARE(f.net.probeAttempts.size(), 64);
        QVERIFY(f.notices.messages.isEmpty());
    }
};

QTEST_MAIN(SweepBesideTest)
#include "sweep_beside_test.moc"
