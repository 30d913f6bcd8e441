// Choosing a discovered device: in the configuration context it arms
// "Connect", in the reader context it opens the reader connection.
#include "window_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::FakeTcpLink;
using rmt::test::testSettings;
using rmt::test::WindowFixture;

namespace {

const QStringList kRelayButtons{u"C1"_s,  u"C8"_s,   u"R1"_s,   u"R8"_s,
                                u"Con"_s, u"Coff"_s, u"Cread"_s};

// Runs a discovery from `button` in which two devices answer, and lets the
// window end.
void discoverTwo(WindowFixture& f, const QString& button) {
    if (button == u"Commands"_s)
        f.setChecked(u"Check3"_s, true);
    f.click(button);
    f.net.udp->deliver(QByteArray::fromHex("0001AAAAAAAAAAAA"), u"10.0.0.11"_s);
    f.net.udp->deliver(QByteArray::fromHex("0001BBBBBBBBBBBB"), u"10.0.0.12"_s);
    f.net.clock.advance(1500);
    QVERIFY(!f.engines().search.discoveryOpen());
    QVERIFY(!f.controls().button(u"Command16"_s).isEnabled());
}

bool relayButtonsEnabled(WindowFixture& f, bool enabled) {
    for (const QString& name : kRelayButtons)
        if (f.controls().button(name).isEnabled() != enabled)
            return false;
    return true;
}

} // namespace

class DiscoverySelectionTest : public QObject {
    Q_OBJECT
private slots:
    void configurationContext_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("ListIP") << u"ListIP"_s;
        QTest::newRow("ListMAC") << u"ListMAC"_s;
    }
    void configurationContext() {
        QFETCH(QString, list);
        WindowFixture f(testSettings());
        discoverTwo(f, u"Commands"_s);
        f.controls().button(u"peizhi"_s).setText(u"CONFIG"_s);
        f.controls().button(u"Command9"_s).setEnabled(true);
        const int closes = f.net.tcp->closeCount;

        f.controls().list(list).setCurrentRow(1);
        QCOMPARE(f.controls().list(u"ListIP"_s).currentRow(), 1);
        QCOMPARE(f.controls().list(u"ListMAC"_s).currentRow(), 1);
        QVERIFY(f.controls().button(u"peizhi"_s).isEnabled());
        QCOMPARE(f.controls().button(u"peizhi"_s).text(), u"Connect"_s);
        QVERIFY(!f.controls().button(u"Command9"_s).isEnabled());
        QVERIFY(f.controls().button(u"Command16"_s).isEnabled());
        QVERIFY(f.net.tcp->closeCount > closes);
        QVERIFY(f.net.tcp->connectAttempts.isEmpty());
        QVERIFY(relayButtonsEnabled(f, false));
        QVERIFY(f.notices.messages.isEmpty());
    }

    // Either list leads to exactly one connect: the other list's attempt to
    // select the same row back runs nothing.
    void readerContext_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("ListIP") << u"ListIP"_s;
        QTest::newRow("ListMAC") << u"ListMAC"_s;
    }
    void readerContext() {
        QFETCH(QString, list);
        WindowFixture f(testSettings());
        discoverTwo(f, u"Command16"_s);
        QVERIFY(f.net.udp->bind());

        f.controls().list(list).setCurrentRow(1);
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{u"10.0.0.12:51000"_s});
        QCOMPARE(f.net.tcp->state(), FakeTcpLink::State::Connecting);
        QCOMPARE(f.controls().list(u"ListIP"_s).currentRow(), 1);
        QCOMPARE(f.controls().list(u"ListMAC"_s).currentRow(), 1);
        QVERIFY(!f.net.udp->isBound());
        // At once, not when the connection is made.
        QVERIFY(f.controls().button(u"Command16"_s).isEnabled());
        QVERIFY(relayButtonsEnabled(f, true));
        QVERIFY(!f.controls().button(u"peizhi"_s).isEnabled());

        f.controls().list(u"ListIP"_s).setCurrentRow(0);
        QCOMPARE(f.net.tcp->connectAttempts,
                 (QStringList{u"10.0.0.12:51000"_s, u"10.0.0.11:51000"_s}));
    }

    void readerContextWithDirectIpKeepsMacRow() {
        WindowFixture f(testSettings());
        f.setChecked(u"Check2"_s, true);
        QCOMPARE(int(f.engines().session.transport), 2);
        discoverTwo(f, u"Command16"_s); // still a UDP discovery
        f.controls().list(u"ListMAC"_s).setCurrentRow(0);
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{u"10.0.0.11:51000"_s});

        f.controls().list(u"ListIP"_s).setCurrentRow(1);
        QCOMPARE(f.controls().list(u"ListMAC"_s).currentRow(), 0);
        QCOMPARE(f.net.tcp->connectAttempts,
                 (QStringList{u"10.0.0.11:51000"_s, u"10.0.0.12:51000"_s}));
        QVERIFY(relayButtonsEnabled(f, true));
    }

    // With "direct ip" ticked "SCAN" hands over to the sweep: no UDP search,
    // and a held UDP port does not stand in its way.
    void focusAloneChoosesNoDevice() {
        WindowFixture f(testSettings());
        discoverTwo(f, u"Command16"_s);
        auto& ips = f.controls().list(u"ListIP"_s);
        ips.setCurrentRow(0, QItemSelectionModel::NoUpdate); // what keyboard focus does
        QVERIFY(f.net.tcp->connectAttempts.isEmpty());
        ips.setCurrentRow(0); // a click on the same row chooses it
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{u"10.0.0.11:51000"_s});
    }
    void scanWithDirectIpSkipsUdpSearch() {
        WindowFixture f(testSettings());
        f.setChecked(u"Check2"_s, true);
        f.setChecked(u"Check3"_s, true);
        f.controls().button(u"peizhi"_s).setEnabled(true);
        f.net.udp->failBind = true;
        f.click(u"Commands"_s);
        QVERIFY(f.net.udp->sent.isEmpty());
        QVERIFY(!f.engines().search.discoveryOpen());
        QVERIFY(f.notices.messages.isEmpty());
        QVERIFY(!f.controls().button(u"peizhi"_s).isEnabled());
        QVERIFY(!f.controls().button(u"Command9"_s).isEnabled());
        QCOMPARE(int(f.engines().session.linkMode), 0);
    }
};

QTEST_MAIN(DiscoverySelectionTest)
#include "discovery_selection_test.moc"
