// Choosing a discovered device: in the configuration context it arms
// "Connect", in the reader context it opens the reader connection.
#include "engines/engine_parts.h"
#include "window_fixture.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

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
    QVERIFY(!f.engines().parts().search.discoveryOpen());
    QVERIFY(!f.controls().button(u"Command16"_s).isEnabled());
}

// Lists 30 modules, 127.0.0.1 to 127.0.0.30, in a shown window: more rows
// than the lists show at once. From "Command16" in the reader context, from
// "Commands" in the configuration context.
void discoverThirty(WindowFixture& f, const QString& button) {
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    if (button == u"Commands"_s)
        f.setChecked(u"Check3"_s, true);
    f.click(button);
    for (int i = 1; i <= 30; ++i)
        f.net.udp->deliver(QByteArray::fromHex("000190A00000") + char(i) + '\0',
                           u"127.0.0.%1"_s.arg(i)); // 00-90-A0-00-00-<i>
    f.net.clock.advance(1500);
    QCOMPARE(f.controls().list(u"ListMAC"_s).count(), 30);
    QCOMPARE(f.controls().list(u"ListMAC"_s).item(29)->text(), u"00-90-A0-00-00-1E"_s);
    QTRY_VERIFY(f.controls().list(u"ListIP"_s).verticalScrollBar()->maximum() > 0);
}

int topRow(QListWidget& list) {
    return list.indexAt(QPoint(1, 1)).row();
}

int chosenRow(QListWidget& list) {
    const QList<QListWidgetItem*> chosen = list.selectedItems();
    return chosen.size() == 1 ? list.row(chosen.first()) : -1;
}

// One wheel turn away from the user over the list's rows.
void turnWheel(QListWidget& list) {
    const QPointF at = list.viewport()->rect().center();
    QWheelEvent turn(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &turn);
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

    // The other list's handler does not run, yet both lists show the row.
    void readerContextWithDirectIpShowsTheRowInBoth() {
        WindowFixture f(testSettings());
        f.setChecked(u"Check2"_s, true);
        QCOMPARE(int(f.engines().parts().session.transport), 2);
        discoverTwo(f, u"Command16"_s); // still a UDP discovery
        f.controls().list(u"ListMAC"_s).setCurrentRow(0);
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{u"10.0.0.11:51000"_s});

        f.controls().list(u"ListIP"_s).setCurrentRow(1);
        QCOMPARE(f.controls().list(u"ListMAC"_s).currentRow(), 1);
        QCOMPARE(chosenRow(f.controls().list(u"ListMAC"_s)), 1);
        QCOMPARE(f.net.tcp->connectAttempts,
                 (QStringList{u"10.0.0.11:51000"_s, u"10.0.0.12:51000"_s}));
        QVERIFY(relayButtonsEnabled(f, true));
    }

    // The keys that move along the rows move the keyboard focus in both
    // lists and choose nothing: no handler of the row runs (it would enable
    // "Search Device", arm "Connect" or close a link), no link opens.
    void movingKeysChooseNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("focused");
        QTest::addColumn<int>("pages"); // and so many pages from there
        for (const QString& button : {u"Command16"_s, u"Commands"_s})
            for (const QString& list : {u"ListIP"_s, u"ListMAC"_s}) {
                const auto row = [&](const char* key) -> QTestData& {
                    return QTest::addRow("%s %s %s", qPrintable(button), qPrintable(list), key)
                           << button << list;
                };
                row("Down") << int(Qt::Key_Down) << 5 << 6 << 0;
                row("Up") << int(Qt::Key_Up) << 5 << 4 << 0;
                row("PageDown") << int(Qt::Key_PageDown) << 5 << 5 << 1;
                row("PageUp") << int(Qt::Key_PageUp) << 25 << 25 << -1;
                row("Home") << int(Qt::Key_Home) << 5 << 0 << 0;
                row("End") << int(Qt::Key_End) << 5 << 29 << 0;
                // One column of rows: Left and Right go nowhere.
                row("Left") << int(Qt::Key_Left) << 5 << 5 << 0;
                row("Right") << int(Qt::Key_Right) << 5 << 5 << 0;
                // Typing the start of a row's text goes to the next such row.
                row("typed") << int(list == u"ListIP"_s ? Qt::Key_1 : Qt::Key_0) << 5 << 6 << 0;
            }
    }
    void movingKeysChooseNothing() {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(int, key);
        QFETCH(int, start);
        QFETCH(int, focused);
        QFETCH(int, pages);
        WindowFixture f(testSettings());
        discoverThirty(f, button);
        QListWidget& ips = f.controls().list(u"ListIP"_s);
        QListWidget& macs = f.controls().list(u"ListMAC"_s);
        QListWidget& keys = f.controls().list(list);
        keys.setFocus();
        keys.setCurrentRow(start, QItemSelectionModel::NoUpdate);
        const int closes = f.net.tcp->closeCount;

        for (QListWidget* l : {&ips, &macs})
            qWarning() << l->objectName() << l->viewport()->size()
                       << l->horizontalScrollBar()->isVisible() << l->verticalScrollBar()->maximum()
                       << l->visualItemRect(l->item(0)) << l->verticalScrollMode() << l->font()
                       << l->uniformItemSizes();
        QTest::keyClick(&keys, Qt::Key(key));
        // A page: the rows in view less one, so the row left behind stays in view.
        const int page = keys.viewport()->height() / keys.visualItemRect(keys.item(0)).height() - 1;
        QVERIFY(page > 2);
        QCOMPARE(ips.currentRow(), focused + pages * page);
        QCOMPARE(macs.currentRow(), ips.currentRow());
        QCOMPARE(topRow(macs), topRow(ips));
        QVERIFY(ips.selectedItems().isEmpty() && macs.selectedItems().isEmpty());
        QVERIFY(f.net.tcp->connectAttempts.isEmpty());
        QCOMPARE(f.net.tcp->closeCount, closes);
        QVERIFY(!f.controls().button(u"Command16"_s).isEnabled());
        QVERIFY(!f.controls().button(u"peizhi"_s).isEnabled());
        QVERIFY(relayButtonsEnabled(f, false));
    }

    // Typing goes to the row that begins with what was typed, choosing none.
    void typingGoesToTheRowTyped_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("focused");
        QTest::newRow("ListIP") << u"ListIP"_s << u"127.0.0.13"_s << 12;
        QTest::newRow("ListMAC") << u"ListMAC"_s << u"00-90-a0-00-00-1e"_s << 29;
    }
    void typingGoesToTheRowTyped() {
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(int, focused);
        WindowFixture f(testSettings());
        discoverThirty(f, u"Command16"_s);
        QListWidget& keys = f.controls().list(list);
        keys.setCurrentRow(5, QItemSelectionModel::NoUpdate);
        QTest::keyClicks(&keys, typed);
        QCOMPARE(f.controls().list(u"ListIP"_s).currentRow(), focused);
        QCOMPARE(f.controls().list(u"ListMAC"_s).currentRow(), focused);
        QVERIFY(keys.selectedItems().isEmpty());
        QVERIFY(f.net.tcp->connectAttempts.isEmpty());
    }

    // Enter or Space chooses the focused row, in both lists, and the chosen
    // row again.
    void enterOrSpaceChoosesTheFocusedRow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("key");
        QTest::newRow("reader ListIP Return")
            << u"Command16"_s << u"ListIP"_s << int(Qt::Key_Return);
        QTest::newRow("reader ListMAC Space")
            << u"Command16"_s << u"ListMAC"_s << int(Qt::Key_Space);
        QTest::newRow("reader ListMAC Enter")
            << u"Command16"_s << u"ListMAC"_s << int(Qt::Key_Enter);
        QTest::newRow("config ListIP Space") << u"Commands"_s << u"ListIP"_s << int(Qt::Key_Space);
        QTest::newRow("config ListMAC Return")
            << u"Commands"_s << u"ListMAC"_s << int(Qt::Key_Return);
    }
    void enterOrSpaceChoosesTheFocusedRow() {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(int, key);
        WindowFixture f(testSettings());
        discoverThirty(f, button);
        QListWidget& keys = f.controls().list(list);
        keys.setFocus();
        keys.setCurrentRow(0, QItemSelectionModel::NoUpdate);
        QTest::keyClick(&keys, Qt::Key_Down);
        QTest::keyClick(&keys, Qt::Key_Down);
        QVERIFY(!f.controls().button(u"Command16"_s).isEnabled()); // nothing chosen yet

        const int closes = f.net.tcp->closeCount;
        QTest::keyClick(&keys, Qt::Key(key));
        QCOMPARE(chosenRow(f.controls().list(u"ListIP"_s)), 2);
        QCOMPARE(chosenRow(f.controls().list(u"ListMAC"_s)), 2);
        QVERIFY(f.controls().button(u"Command16"_s).isEnabled());
        if (button == u"Commands"_s) {
            QCOMPARE(f.controls().button(u"peizhi"_s).text(), u"Connect"_s);
            QVERIFY(f.controls().button(u"peizhi"_s).isEnabled());
            QVERIFY(f.net.tcp->connectAttempts.isEmpty());
            QVERIFY(f.net.tcp->closeCount > closes);
            return;
        }
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{u"127.0.0.3:51000"_s});
        f.net.tcp->refuse();
        QTest::keyClick(&keys, Qt::Key(key));
        QCOMPARE(f.net.tcp->connectAttempts,
                 (QStringList{u"127.0.0.3:51000"_s, u"127.0.0.3:51000"_s}));
    }

    // Whatever moves one list moves the other: the same row at the top, the
    // same focused row.
    void listsScrollTogether_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("how");
        for (const QString& list : {u"ListIP"_s, u"ListMAC"_s})
            for (const QString& how : {u"wheel"_s, u"End"_s, u"PageDown"_s, u"scroll bar"_s})
                QTest::addRow("%s %s", qPrintable(list), qPrintable(how)) << list << how;
    }
    void listsScrollTogether() {
        QFETCH(QString, list);
        QFETCH(QString, how);
        WindowFixture f(testSettings());
        discoverThirty(f, u"Command16"_s);
        QListWidget& ips = f.controls().list(u"ListIP"_s);
        QListWidget& macs = f.controls().list(u"ListMAC"_s);
        QListWidget& moved = f.controls().list(list);
        moved.setFocus();
        moved.setCurrentRow(5, QItemSelectionModel::NoUpdate);
        if (how == u"wheel"_s)
            turnWheel(moved);
        else if (how == u"scroll bar"_s)
            moved.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else
            QTest::keyClick(&moved, how == u"End"_s ? Qt::Key_End : Qt::Key_PageDown);
        QVERIFY(topRow(moved) > 0);
        QCOMPARE(topRow(macs), topRow(ips));
        QCOMPARE(macs.currentRow(), ips.currentRow());
        QVERIFY(f.net.tcp->connectAttempts.isEmpty());
    }

    // A choice in code and a click after a wheel turn: both lists show the
    // chosen row at one place, and it is chosen once.
    void choosingKeepsTheListsTogether_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("ListIP") << u"ListIP"_s;
        QTest::newRow("ListMAC") << u"ListMAC"_s;
    }
    void choosingKeepsTheListsTogether() {
        QFETCH(QString, list);
        WindowFixture f(testSettings());
        discoverThirty(f, u"Command16"_s);
        QListWidget& ips = f.controls().list(u"ListIP"_s);
        QListWidget& macs = f.controls().list(u"ListMAC"_s);
        QListWidget& chooser = f.controls().list(list);

        chooser.setCurrentRow(25);
        QCOMPARE(chosenRow(ips), 25);
        QCOMPARE(chosenRow(macs), 25);
        QCOMPARE(macs.currentRow(), 25);
        QVERIFY(topRow(ips) > 0);
        QCOMPARE(topRow(macs), topRow(ips));
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{u"127.0.0.26:51000"_s});

        chooser.scrollToTop();
        turnWheel(chooser);
        const int top = topRow(chooser);
        QVERIFY(top > 0);
        const int clicked = top + 2; // in view in both lists only when they moved together
        QTest::mouseClick(chooser.viewport(), Qt::LeftButton, {},
                          chooser.visualItemRect(chooser.item(clicked)).center());
        QCOMPARE(chosenRow(ips), clicked);
        QCOMPARE(chosenRow(macs), clicked);
        QCOMPARE(topRow(ips), top);
        QCOMPARE(topRow(macs), top);
        QCOMPARE(f.net.tcp->connectAttempts.size(), 2);
        QCOMPARE(f.net.tcp->connectAttempts.last(), u"127.0.0.%1:51000"_s.arg(clicked + 1));
    }

    void focusAloneChoosesNoDevice() {
        WindowFixture f(testSettings());
        discoverTwo(f, u"Command16"_s);
        auto& ips = f.controls().list(u"ListIP"_s);
        ips.setCurrentRow(0, QItemSelectionModel::NoUpdate); // what keyboard focus does
        QVERIFY(f.net.tcp->connectAttempts.isEmpty());
        ips.setCurrentRow(0); // a click on the same row chooses it
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{u"10.0.0.11:51000"_s});
    }
    // With "direct ip" ticked "SCAN" hands over to the sweep: no UDP search,
    // and a held UDP port does not stand in its way.
    void scanWithDirectIpSkipsUdpSearch() {
        WindowFixture f(testSettings());
        f.setChecked(u"Check2"_s, true);
        f.setChecked(u"Check3"_s, true);
        f.controls().button(u"peizhi"_s).setEnabled(true);
        f.net.udp->failBind = true;
        f.click(u"Commands"_s);
        QVERIFY(f.net.udp->sent.isEmpty());
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        QVERIFY(f.notices.messages.isEmpty());
        QVERIFY(!f.controls().button(u"peizhi"_s).isEnabled());
        QVERIFY(!f.controls().button(u"Command9"_s).isEnabled());
        QCOMPARE(int(f.engines().parts().session.linkMode), 0);
    }
};

QTEST_MAIN(DiscoverySelectionTest)
#include "discovery_selection_test.moc"
