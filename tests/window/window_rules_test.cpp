// Opening and closing the window, the mode switches and the enabling rules.
#include "engines/engine_parts.h"
#include "window_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::WindowFixture;

class WindowRulesTest : public QObject {
    Q_OBJECT
private slots:
    void startupState();
    void emptiedListsLeaveNothingToConfigure();
    void enableOperateGatesScan();
    void directIpMeansWhatItShows();
    void modeRuleInSequence_data();
    void modeRuleInSequence();
    void staticAndDhcpAreOneChoiceThatSendsNothing();
    void closingClosesTheConnectionFirst();
    void helpShowsReaderWindowModally();
};

void WindowRulesTest::startupState() {
    WindowFixture f;
    auto& c = f.controls();
    const auto& s = f.state();
    rmt::Engines& e = f.engines();
    QVERIFY(!c.button(u"Commands"_s).isEnabled());
    QVERIFY(!c.button(u"Command9"_s).isEnabled());
    QVERIFY(!c.button(u"peizhi"_s).isEnabled());
    QCOMPARE(c.button(u"peizhi"_s).text(), u"Connect"_s);
    QVERIFY(c.button(u"Command16"_s).isEnabled());
    for (const auto& name : {u"FIP1"_s, u"FIP4"_s, u"Textdip1"_s, u"Textdip4"_s})
        QVERIFY2(!c.text(name).isEnabled(), qPrintable(name));
    QVERIFY(!c.frame(u"SweepFrame"_s).isEnabled());
    QVERIFY(c.check(u"Checkxin"_s).isChecked());
    QVERIFY(c.option(u"Option1"_s).isChecked());
    QCOMPARE(c.statusBox(u"txtReceive"_s).text(), f.net.localAddress);
    QCOMPARE(s.localIpParts, f.net.localAddress.split(u'.'));
    QCOMPARE(c.combo(u"BaudRate2"_s).currentIndex(), 2);
    QCOMPARE(c.combo(u"workways"_s).currentIndex(), 0);
    QCOMPARE(c.lamp(u"ids"_s).state(), rmt::LampState::White);
    QVERIFY(!c.button(u"C1"_s).isEnabled());
    QVERIFY(!c.button(u"Cread"_s).isEnabled());
    QCOMPARE(e.parts().write.configStep(), 17);
    QCOMPARE(e.parts().sweep.sweepHost(), 2);
    QCOMPARE(e.transport(), rmt::Transport::Udp);
    QVERIFY(!e.repliesForReader());
    QVERIFY(!e.listForReader() && !e.parts().search.discoveryOpen() &&
            !e.parts().sweep.sweepRunning() && !e.parts().read.awaitingRecord());
    QCOMPARE(f.net.tcp->state(), rmt::test::FakeTcpLink::State::Closed);
    QVERIFY(f.notices.messages.isEmpty());
}

void WindowRulesTest::enableOperateGatesScan() {
    WindowFixture f;
    auto& scan = f.controls().button(u"Commands"_s);
    f.setChecked(u"Check3"_s, true);
    QVERIFY(scan.isEnabled());
    f.setChecked(u"Check3"_s, false);
    QVERIFY(!scan.isEnabled());
}

void WindowRulesTest::directIpMeansWhatItShows() {
    WindowFixture f;
    auto& c = f.controls();
    c.button(u"Command16"_s).setEnabled(false);
    c.button(u"Command9"_s).setEnabled(true);

    f.setChecked(u"Check2"_s, true);
    QCOMPARE(f.engines().transport(), rmt::Transport::Tcp);
    QVERIFY(c.text(u"Textdip1"_s).isEnabled() && c.text(u"Textdip4"_s).isEnabled());
    QVERIFY(c.frame(u"SweepFrame"_s).isEnabled());
    QVERIFY(c.button(u"Command16"_s).isEnabled());
    QVERIFY(!c.button(u"Command9"_s).isEnabled());

    c.button(u"Command16"_s).setEnabled(false);
    c.button(u"Command9"_s).setEnabled(true);
    f.setChecked(u"Check2"_s, false);
    QCOMPARE(f.engines().transport(), rmt::Transport::Udp); // unticked is UDP again
    QVERIFY(!c.text(u"Textdip1"_s).isEnabled());
    QVERIFY(!c.frame(u"SweepFrame"_s).isEnabled());
    QVERIFY(c.button(u"Command16"_s).isEnabled());
    QVERIFY(!c.button(u"Command9"_s).isEnabled());

    // "SCAN" broadcasts the search request again instead of sweeping.
    f.setChecked(u"Check3"_s, true);
    f.click(u"Commands"_s);
    QCOMPARE(f.net.udp->sent.size(), 1);
    QVERIFY(f.engines().parts().search.discoveryOpen());
    QVERIFY(f.net.probeAttempts.isEmpty());
}

void WindowRulesTest::modeRuleInSequence_data() {
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<bool>("peerIpEnabled");
    QTest::newRow("TCP Serve") << QList<int>{0} << false;
    QTest::newRow("TCP Client") << QList<int>{1} << true;
    QTest::newRow("UDP Client after TCP Client") << QList<int>{1, 2} << true;
    QTest::newRow("UDP Client after TCP Serve") << QList<int>{2} << false;
    QTest::newRow("UDP Serve after UDP Client after TCP Client") << QList<int>{1, 2, 3} << true;
    QTest::newRow("TCP Serve after TCP Client") << QList<int>{1, 0} << false;
}

void WindowRulesTest::modeRuleInSequence() {
    QFETCH(QList<int>, modes);
    QFETCH(bool, peerIpEnabled);
    WindowFixture f;
    for (int mode : modes)
        f.controls().combo(u"workways"_s).setCurrentIndex(mode);
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(f.controls().text(u"FIP%1"_s.arg(k)).isEnabled(), peerIpEnabled);
}

// The choice is read when a write is confirmed; choosing sends nothing.
void WindowRulesTest::staticAndDhcpAreOneChoiceThatSendsNothing() {
    WindowFixture f;
    QRadioButton& staticIp = f.controls().option(u"Option1"_s);
    QRadioButton& dhcp = f.controls().option(u"Option2"_s);
    dhcp.click();
    QVERIFY(dhcp.isChecked() && !staticIp.isChecked());
    staticIp.click();
    QVERIFY(staticIp.isChecked() && !dhcp.isChecked());
    QVERIFY(f.net.udp->sent.isEmpty());
    QVERIFY(f.net.tcp->sent.isEmpty());
}

void WindowRulesTest::closingClosesTheConnectionFirst() {
    WindowFixture f;
    auto* tcp = f.net.tcp;
    tcp->setRemoteHost(u"127.0.0.2"_s);
    tcp->connectToRemote();
    f.notices.whileOpen = [] {}; // the connected handler may show its box
    tcp->accept();
    f.controls().button(u"peizhi"_s).setText(u"CONFIG"_s);
    const int closesBefore = tcp->closeCount;

    f.window->show();
    QVERIFY(f.window->close());
    QCOMPARE(tcp->state(), rmt::test::FakeTcpLink::State::Closed);
    QVERIFY(tcp->closeCount > closesBefore);
    QCOMPARE(f.controls().button(u"peizhi"_s).text(), u"Connect"_s);
    for (auto* timer : f.net.timers)
        QVERIFY(!timer->isActive());
}

void WindowRulesTest::helpShowsReaderWindowModally() {
    WindowFixture f;
    auto* item = f.window->findChild<QAction*>(u"shuoming"_s);
    QVERIFY(item);
    item->trigger();
    QCOMPARE(f.notices.modalWindows, QStringList{u"reader"_s});
}

// "Search Device" empties the lists under a "CONFIG" that would lead nowhere:
// it and "Read Config" wait for a row to be chosen again.
void WindowRulesTest::emptiedListsLeaveNothingToConfigure() {
    WindowFixture f;
    auto& c = f.controls();
    f.setChecked(u"Check3"_s, true);
    c.list(u"ListIP"_s).addItem(u"10.0.0.5"_s);
    c.list(u"ListMAC"_s).addItem(u"00-90-A0-00-00-05"_s);
    c.list(u"ListIP"_s).setCurrentRow(0);
    f.click(u"peizhi"_s);
    QCOMPARE(c.button(u"peizhi"_s).text(), u"CONFIG"_s);
    QVERIFY(c.button(u"Command9"_s).isEnabled());
    f.click(u"Command16"_s);
    QVERIFY(!c.button(u"peizhi"_s).isEnabled());
    QVERIFY(!c.button(u"Command9"_s).isEnabled());
    QVERIFY(f.notices.messages.isEmpty());
}

QTEST_MAIN(WindowRulesTest)
#include "window_rules_test.moc"
