// The search buttons, the replies during the discovery window, its end, and
// what the UDP socket does with datagrams outside it.
#include "engines/engine_parts.h"
#include "window_fixture.h"

#include <QTest>
#include <tuple>

using namespace Qt::StringLiterals;
using rmt::test::FakeTimer;
using rmt::test::RecordedMessage;
using rmt::test::testSettings;
using rmt::test::WindowFixture;

namespace {

// Both texts are compared in full with what the window shows, so their exact wording, including
// the full-width exclamation mark at the end of the second one, is part of what these tests hold
// fixed.
const QString kFound = u"Please select need operation of the equipment IP, and then to control"_s;
const QString kNoneFound = u"Find no control network equipment, please new operation！"_s;

// Reads the rows from top to bottom, so comparing the result with a list checks the order and the
// number of the rows as well as their texts. An empty list gives an empty result, not a failure.
QStringList rows(WindowFixture& f, const QString& list) {
    QStringList out;
    QListWidget& w = f.controls().list(list);
    for (int i = 0; i < w.count(); ++i)
        out << w.item(i)->text();
    return out;
}

// The cast is unchecked: the timer passed in must be a FakeTimer, as those of the fixture's
// engines are taken to be. The result is on the fake clock's scale, so it can be compared with
// `f.net.clock.now()`.
qint64 dueAt(rmt::IntervalTimer& timer) {
    return static_cast<FakeTimer&>(timer).dueAt();
}

// Starts a discovery with "Search Device" or, with "ENABLE Operate" ticked, "SCAN".
void startSearch(WindowFixture& f, const QString& button) {
    // "SCAN" needs "ENABLE Operate" ticked before the click. Tests that search a second time click
    // the button directly, since the tick is still there.
    if (button == u"Commands"_s)
        f.setChecked(u"Check3"_s, true);
    f.click(button);
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot of the same name ending
// in `_data` where there is one. Each run builds its own WindowFixture, so clock, socket, lists
// and recorded messages start fresh. Time moves only through `f.net.clock.advance()`, which lets
// the tests check the state one millisecond before and exactly at a deadline.
class DiscoverySearchTest : public QObject {
    Q_OBJECT
private slots:
    void searchDeviceBroadcastsRequest() {
        WindowFixture f(testSettings());
        f.click(u"Command16"_s);

        // The first request goes out within the click itself, before the clock has moved. It is a
        // single zero byte to the loopback broadcast address, while the replies are awaited on
        // another local port, 61001.
        QCOMPARE(f.net.udp->sent.size(), 1);
        QCOMPARE(f.net.udp->sent[0].host, u"127.255.255.255"_s);
        QCOMPARE(f.net.udp->sent[0].port, 61000);
        QCOMPARE(f.net.udp->sent[0].bytes, QByteArray(1, '\0'));
        QCOMPARE(f.net.udp->localPort(), 61001);
        QVERIFY(f.net.udp->isBound());
        QVERIFY(f.engines().parts().search.discoveryOpen());
        QVERIFY(f.engines().parts().session.readerContext);
        QVERIFY(f.engines().repliesForReader());
        QVERIFY(f.form().scanstatus.isVisible());
        QCOMPARE(f.controls().lamp(u"ShapeE"_s).state(), rmt::LampState::Red);

        // Three times more within the wait for a first reply, as the first went.
        f.net.clock.advance(1500);
        // The repeats follow at 400, 800 and 1200 ms, so 1500 ms gives 1 + 3 = 4 datagrams. The
        // loop then checks that host, port and bytes of each equal those of the first.
        QCOMPARE(f.net.udp->sent.size(), 4);
        for (const rmt::test::SentDatagram& d : f.net.udp->sent)
            QCOMPARE(std::tie(d.host, d.port, d.bytes),
                     std::tie(f.net.udp->sent[0].host, f.net.udp->sent[0].port,
                              f.net.udp->sent[0].bytes));
    }

    // Replies as (ms after the click, sender, bytes); the window ends 1.5 s
    // after the click or 1 s after the last discovery reply, the later.
    void replies_data() {
        // The first three columns run in parallel: entry i of each describes one datagram. `ips`
        // and `macs` are the rows expected in the two lists, which can be fewer than the
        // datagrams. `endsAt` counts from the click, like `at`.
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<QStringList>("senders");
        QTest::addColumn<QByteArrayList>("payloads");
        QTest::addColumn<QStringList>("ips");
        QTest::addColumn<QStringList>("macs");
        QTest::addColumn<int>("endsAt");

        // The MAC is shown with the eighth byte first, then bytes three to seven: 00 01 0A 1B 2C
        // 3D 4E 5F becomes 5F-0A-1B-2C-3D-4E. The last reply comes at 1100 ms, so the window ends
        // at 1100 + 1000 = 2100.
        QTest::newRow("two devices in arrival order")
            << QList<int>{200, 1100} << QStringList{u"10.0.0.9"_s, u"10.0.0.3"_s}
            << QByteArrayList{"00010A1B2C3D4E5F", "0000009000000102"}
            << QStringList{u"10.0.0.9"_s, u"10.0.0.3"_s}
            << QStringList{u"5F-0A-1B-2C-3D-4E"_s, u"02-00-90-00-00-01"_s} << 2100;
        // Repeated requests make one device answer several times. The duplicates add no row, yet
        // they still extend the window: the third reply at 900 ms moves the end to 1900.
        QTest::newRow("a device answering each request is listed once")
            << QList<int>{100, 500, 900} << QStringList{u"10.0.0.9"_s, u"10.0.0.9"_s, u"10.0.0.9"_s}
            << QByteArrayList{"00010A1B2C3D4E5F", "00010A1B2C3D4E5F", "00010A1B2C3D4E5F"}
            << QStringList{u"10.0.0.9"_s} << QStringList{u"5F-0A-1B-2C-3D-4E"_s} << 1900;
        // A device is a duplicate only when address and MAC both match. The same MAC from a second
        // address gets its own row, and the reply at 600 ms moves the end to 1600.
        QTest::newRow("one MAC at two addresses is two devices")
            << QList<int>{100, 600} << QStringList{u"10.0.0.9"_s, u"10.0.0.10"_s}
            << QByteArrayList{"00010A1B2C3D4E5F", "00010A1B2C3D4E5F"}
            << QStringList{u"10.0.0.9"_s, u"10.0.0.10"_s}
            << QStringList{u"5F-0A-1B-2C-3D-4E"_s, u"5F-0A-1B-2C-3D-4E"_s} << 1600;
        // The second reply arrives 1100 ms after the first, more than the 1 s of quiet. It is
        // still caught because the window never ends before 1500 ms; from there it runs on to 1200
        // + 1000 = 2200.
        QTest::newRow("a slow device after a prompt one")
            << QList<int>{100, 1200} << QStringList{u"10.0.0.9"_s, u"10.0.0.3"_s}
            << QByteArrayList{"00010A1B2C3D4E5F", "0000009000000102"}
            << QStringList{u"10.0.0.9"_s, u"10.0.0.3"_s}
            << QStringList{u"5F-0A-1B-2C-3D-4E"_s, u"02-00-90-00-00-01"_s} << 2200;
        // Nine bytes are accepted and the extra EE changes nothing in the MAC. The reply at 300 ms
        // would allow an end at 1300, so the minimum of 1500 applies.
        QTest::newRow("ninth byte ignored")
            << QList<int>{300} << QStringList{u"10.0.0.4"_s} << QByteArrayList{"00010A1B2C3D4E5FEE"}
            << QStringList{u"10.0.0.4"_s} << QStringList{u"5F-0A-1B-2C-3D-4E"_s} << 1500;
        // Seven bytes are too few and ten too many, so neither adds to a list; a row in only one
        // of them would pair addresses with the wrong MACs. They do not extend the window either:
        // had the datagram at 700 ms counted, the end would be 1700 instead of 1500.
        QTest::newRow("other lengths are no reply and keep rows in step")
            << QList<int>{100, 400, 700} << QStringList{u"10.0.0.7"_s, u"10.0.0.8"_s, u"10.0.0.9"_s}
            << QByteArrayList{"00010A1B2C3D4E", "00010A1B2C3D4E5F", "00010A1B2C3D4E5F0000"}
            << QStringList{u"10.0.0.8"_s} << QStringList{u"5F-0A-1B-2C-3D-4E"_s} << 1500;
    }
    void replies() {
        QFETCH(QList<int>, at);
        QFETCH(QStringList, senders);
        QFETCH(QByteArrayList, payloads);
        QFETCH(QStringList, ips);
        QFETCH(QStringList, macs);
        QFETCH(int, endsAt);

        WindowFixture f(testSettings());
        f.click(u"Command16"_s);
        for (qsizetype i = 0; i < at.size(); ++i) {
            // The table holds times since the click and the clock takes steps, so the step is the
            // difference. This needs `at` in ascending order and a clock that stands at 0 when the
            // button is clicked.
            f.net.clock.advance(at[i] - f.net.clock.now());
            QVERIFY(f.net.udp->deliver(QByteArray::fromHex(payloads[i]), senders[i]));
        }
        QCOMPARE(rows(f, u"ListIP"_s), ips);
        QCOMPARE(rows(f, u"ListMAC"_s), macs);
        // The count follows the distinct devices listed, not the datagrams received: three equal
        // replies leave it at 1.
        QCOMPARE(f.engines().parts().session.foundCount, ips.size());
        QVERIFY(!f.controls().button(u"Command16"_s).isEnabled());

        // Stops one millisecond short of the end to show that the window is still open and no box
        // has come up early. The next step of 1 ms must then close it.
        f.net.clock.advance(endsAt - 1 - f.net.clock.now());
        QVERIFY(f.engines().parts().search.discoveryOpen());
        QVERIFY(f.notices.messages.isEmpty());
        f.net.clock.advance(1);
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        QVERIFY(!f.net.udp->isBound());
        QVERIFY(!f.form().scanstatus.isVisible());
        QCOMPARE(f.controls().statusBox(u"txtReceive"_s).text(), u"search completed......"_s);
        QCOMPARE(f.controls().label(u"message"_s).text(), kFound);
        // Comparing the whole list of messages also proves that the box came up just once.
        QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{kFound, u"warning"_s}}));
        QCOMPARE(f.engines().parts().timerUDP().interval(), 1000);
        QVERIFY(!f.engines().parts().timerUDP().isEnabled());
        // Still off until a device is chosen.
        QVERIFY(!f.controls().button(u"Command16"_s).isEnabled());
        // The end of the window closed the socket, so a late reply is refused and cannot reach the
        // lists.
        QVERIFY(!f.net.udp->deliver(QByteArray::fromHex("00010A1B2C3D4E5F"), u"10.0.0.1"_s));
    }

    // A reply every 500 ms for a minute, each of another MAC: every one is
    // listed until the window ends 5 s after the click, with the box of any
    // search that found devices; nothing after it is listed, and "Why no
    // devices?" tells who held the search open.
    void streamOfRepliesEndsTheWindowAt5s_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<RecordedMessage>>("boxes");
        QTest::newRow("Search Device")
            << u"Command16"_s << QList<RecordedMessage>{{kFound, u"warning"_s}};
        QTest::newRow("SCAN") << u"Commands"_s << QList<RecordedMessage>{};
    }
    // Without an upper limit, each reply would push the end 1 s further and a steady stream would
    // hold the search open for as long as it lasted. Both buttons must meet the same 5 s limit;
    // they differ only in the box at the end, which "SCAN" does not show.
    void streamOfRepliesEndsTheWindowAt5s() {
        QFETCH(QString, button);
        QFETCH(QList<RecordedMessage>, boxes);
        WindowFixture f(testSettings());
        startSearch(f, button);
        int listedAt5s = 0;
        for (int at = 500; at <= 60000; at += 500) {
            // Checks the state 1 ms before each reply is due. For `at` = 5000 that is 4999 ms,
            // still open; for 5500 it is 5499 ms, closed. The second step then reaches `at`
            // itself, so at 5000 the window ends before the reply is delivered and that reply is
            // refused.
            f.net.clock.advance(at - 1 - f.net.clock.now());
            QCOMPARE(f.engines().parts().search.discoveryOpen(), at <= 5000);
            f.net.clock.advance(1);
            if (at == 5000)
                listedAt5s = f.controls().list(u"ListIP"_s).count();
            // The decimal digits of the time are used as hex digits, which gives each reply its
            // own MAC. For 4500 the bytes after 0001 are 00 00 00 00 45 00; with the last one
            // moved to the front, the ninth row reads 00-00-00-00-00-45.
            const QByteArray reply =
                QByteArray::fromHex("0001" + QByteArray::number(at).rightJustified(12, '0'));
            QCOMPARE(f.net.udp->deliver(reply, u"10.0.0.9"_s), at < 5000);
        }
        // The replies at 500, 1000 and so on up to 4500 ms make nine rows. The second count, after
        // the full minute, shows that nothing was added later.
        QCOMPARE(listedAt5s, 9);
        QCOMPARE(f.controls().list(u"ListIP"_s).count(), 9);
        QCOMPARE(f.controls().list(u"ListMAC"_s).item(8)->text(), u"00-00-00-00-00-45"_s);
        QCOMPARE(f.controls().statusBox(u"txtReceive"_s).text(), u"search completed......"_s);
        QCOMPARE(f.notices.messages, boxes);
        // The button is enabled here although devices were found, because the search was cut off
        // at its limit. After a search that found devices and ended by itself it stays disabled,
        // as the next test checks.
        QVERIFY(f.controls().button(u"NoDevicesWhy"_s).isEnabled());
        f.click(u"NoDevicesWhy"_s);
        const QString told = f.notices.messages.last().text;
        QVERIFY2(told.contains(u"\n  10.0.0.9: 9 datagrams, 9 listed\n"_s), qPrintable(told));
    }

    // Two modules at one address, another alone and one MAC at two
    // addresses: once the window ends, the two at one address are marked
    // with each other's MAC and the two on one MAC with each other's address,
    // in italics.
    void sharedAddressesMarkedAtTheEnd() {
        WindowFixture f(testSettings());
        startSearch(f, u"Commands"_s);
        const QList<std::pair<QString, QByteArray>> replies{{u"10.0.0.2"_s, "0001000000000201"},
                                                            {u"10.0.0.3"_s, "0001000000000202"},
                                                            {u"10.0.0.4"_s, "0001000000000201"},
                                                            {u"10.0.0.3"_s, "0001000000000203"}};
        // The replies come at 100, 200, 300 and 400 ms. Four different pairs of address and MAC
        // give four rows, though two rows share an address and two share a MAC.
        for (const auto& [ip, reply] : replies) {
            f.net.clock.advance(100);
            QVERIFY(f.net.udp->deliver(QByteArray::fromHex(reply), ip));
        }
        f.net.clock.advance(1500);
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        const QStringList tips{u"same MAC as 10.0.0.4"_s, u"same address as 03-00-00-00-00-02"_s,
                               u"same MAC as 10.0.0.2"_s, u"same address as 02-00-00-00-00-02"_s};
        for (const QString& name : {u"ListIP"_s, u"ListMAC"_s}) {
            QListWidget& list = f.controls().list(name);
            QCOMPARE(list.count(), tips.size());
            for (int row = 0; row < list.count(); ++row) {
                QCOMPARE(list.item(row)->toolTip(), tips[row]);
                // The mark is also given as the accessible description, so that it does not depend
                // on seeing the italics or hovering over the row.
                QCOMPARE(list.item(row)->data(Qt::AccessibleDescriptionRole).toString(), tips[row]);
                QCOMPARE(list.item(row)->font().italic(), !tips[row].isEmpty());
            }
        }
        QVERIFY(!f.controls().button(u"NoDevicesWhy"_s).isEnabled());
    }

    // "Search Device" is clicked first so that the reader context is set and a window is open.
    // "SCAN" must then switch the context and start its own search at once, which makes the second
    // datagram.
    void scanRunsDiscoveryInConfigurationContext() {
        WindowFixture f(testSettings());
        f.controls().combo(u"BaudRate2"_s).setCurrentIndex(0);
        f.click(u"Command16"_s);
        f.setChecked(u"Check3"_s, true);
        f.click(u"Commands"_s);

        QVERIFY(!f.engines().parts().session.readerContext);
        QVERIFY(!f.engines().repliesForReader());
        QCOMPARE(f.controls().combo(u"BaudRate2"_s).currentText(), u"1200"_s);
        QCOMPARE(f.controls().statusBox(u"txtReceive"_s).text(), u"Searching IP......"_s);
        QVERIFY(!f.controls().button(u"peizhi"_s).isEnabled());
        QVERIFY(!f.controls().button(u"Command9"_s).isEnabled());
        QCOMPARE(f.net.udp->sent.size(), 2);
        QCOMPARE(f.net.udp->sent[1].bytes, QByteArray(1, '\0'));

        f.net.clock.advance(300);
        f.net.udp->deliver(QByteArray::fromHex("00010A1B2C3D4E5F"), u"10.0.0.9"_s);
        QCOMPARE(f.controls().label(u"message"_s).text(),
                 u"Please first choose device IP, configuration"_s);
        // The clock is at 300 ms after the reply, so this reaches 1500, the minimum, since 300 +
        // 1000 is less. A "SCAN" ends without a box even when it found a device; the label gives
        // the advice instead.
        f.net.clock.advance(1200);
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        QCOMPARE(f.controls().statusBox(u"txtReceive"_s).text(), u"search completed......"_s);
        QVERIFY(f.notices.messages.isEmpty());
        QCOMPARE(rows(f, u"ListIP"_s), QStringList{u"10.0.0.9"_s});
    }

    void noAnswer_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<RecordedMessage>>("boxes");
        QTest::newRow("Search Device")
            << u"Command16"_s << QList<RecordedMessage>{{kNoneFound, u"warning"_s}};
        QTest::newRow("SCAN") << u"Commands"_s << QList<RecordedMessage>{};
    }
    void noAnswer() {
        QFETCH(QString, button);
        QFETCH(QList<RecordedMessage>, boxes);
        WindowFixture f(testSettings());
        startSearch(f, button);
        f.net.clock.advance(1499);
        QVERIFY(f.engines().parts().search.discoveryOpen());
        f.net.clock.advance(1);
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        QCOMPARE(f.controls().statusBox(u"txtReceive"_s).text(), u"search completed......"_s);
        QCOMPARE(f.notices.messages, boxes);
        QCOMPARE(f.engines().parts().timerUDP().interval(), 1000);
        QCOMPARE(f.controls().list(u"ListIP"_s).count(), 0);
        QCOMPARE(f.controls().list(u"ListMAC"_s).count(), 0);
        // Only a listed reply disables "Search Device", so after an empty search the user can
        // start again right away.
        QVERIFY(f.controls().button(u"Command16"_s).isEnabled());
    }

    void restartDuringOpenWindow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("replyFirst"); // the first reply disables "Search Device"
        QTest::newRow("SCAN after a reply") << u"Commands"_s << true;
        QTest::newRow("Search Device before a reply") << u"Command16"_s << false;
    }
    // The second click comes 1000 ms after the first, while the window is open. The new search
    // must drop the earlier rows and count and take its own full time, whatever the old one had
    // left.
    void restartDuringOpenWindow() {
        QFETCH(QString, button);
        QFETCH(bool, replyFirst);
        WindowFixture f(testSettings());
        startSearch(f, button);
        f.net.clock.advance(200);
        if (replyFirst)
            f.net.udp->deliver(QByteArray::fromHex("0001AAAAAAAAAAAA"), u"10.0.0.1"_s);
        // The clock now stands at 1000 ms, so the requests of 0, 400 and 800 ms have gone out.
        // This holds with a reply at 200 ms too: a reply does not stop the repeats.
        f.net.clock.advance(800);
        f.click(button);
        // The first search's three requests, then the new one's first.
        QCOMPARE(f.net.udp->sent.size(), 4);
        QCOMPARE(f.engines().parts().session.foundCount, 0);
        QCOMPARE(f.controls().list(u"ListIP"_s).count(), 0);

        f.net.clock.advance(1499);
        QVERIFY(
            f.engines().parts().search.discoveryOpen()); // the first window would have ended by now
        f.net.udp->deliver(QByteArray::fromHex("0001BBBBBBBBBBBB"), u"10.0.0.2"_s);
        QCOMPARE(rows(f, u"ListIP"_s), QStringList{u"10.0.0.2"_s});
        QCOMPARE(rows(f, u"ListMAC"_s), QStringList{u"BB-BB-BB-BB-BB-BB"_s});
        // The reply came 1499 ms into the new search, so the window now ends 1 s after it, at 2499
        // ms. 999 ms later it must still be open.
        f.net.clock.advance(999);
        QVERIFY(f.engines().parts().search.discoveryOpen());
        f.net.clock.advance(1);
        QVERIFY(!f.engines().parts().search.discoveryOpen());
    }

    // Another program holds the local port: say so, start nothing, and let
    // the user try again once it is free.
    void bindFailure_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Search Device") << u"Command16"_s;
        QTest::newRow("SCAN") << u"Commands"_s;
    }
    void bindFailure() {
        QFETCH(QString, button);
        WindowFixture f(testSettings());
        f.net.udp->failBind = true;
        startSearch(f, button);

        QCOMPARE(f.notices.messages.size(), 1);
        QVERIFY(f.notices.messages[0].text.contains(u"61001"_s));
        QVERIFY(f.notices.messages[0].text.contains(u"in use"_s));
        QVERIFY(f.net.udp->sent.isEmpty());
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        QVERIFY(!f.form().scanstatus.isVisible());
        QVERIFY(!f.engines().parts().timerUDP().isEnabled());
        // Goes well past the 1500 ms a search without replies would last, to show that no timer
        // was left running that would add a second box.
        f.net.clock.advance(3000);
        QCOMPARE(f.notices.messages.size(), 1);

        // The failure must leave the button usable and no state that blocks a new start: one click
        // with the port free sends the request and opens the window.
        f.net.udp->failBind = false;
        QVERIFY(f.controls().button(button).isEnabled());
        f.click(button);
        QCOMPARE(f.net.udp->sent.size(), 1);
        QVERIFY(f.engines().parts().search.discoveryOpen());
    }

    // A new "SCAN" whose bind fails ends the search already running, but the device it had found
    // stays listed. So the lists may be cleared only once the port is bound; clearing first would
    // lose the row for nothing.
    void bindFailureCutsOffOpenWindow() {
        WindowFixture f(testSettings());
        startSearch(f, u"Commands"_s);
        f.net.clock.advance(100);
        f.net.udp->deliver(QByteArray::fromHex("0001AAAAAAAAAAAA"), u"10.0.0.1"_s);
        f.net.udp->failBind = true;
        f.click(u"Commands"_s);
        QCOMPARE(f.notices.messages.size(), 1);
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        f.net.clock.advance(3000);
        QCOMPARE(f.notices.messages.size(), 1);
        QCOMPARE(rows(f, u"ListIP"_s), QStringList{u"10.0.0.1"_s});
    }

    // When the very first request cannot be sent there is nothing to wait for, so the search ends
    // within the click and closes the socket. A failed repeat is treated differently: the search
    // runs on to its end.
    void sendFailureEndsSearch() {
        WindowFixture f(testSettings());
        f.net.udp->failSend = true;
        f.click(u"Command16"_s);
        QCOMPARE(f.notices.messages.size(), 1);
        QCOMPARE(f.notices.messages[0].title, u"warning"_s);
        QVERIFY(f.notices.messages[0].text.contains(u"127.255.255.255 port 61000"_s));
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        QVERIFY(!f.net.udp->isBound());
        QVERIFY(!f.form().scanstatus.isVisible());
        f.net.clock.advance(3000);
        QCOMPARE(f.notices.messages.size(), 1); // no "no equipment" box on top
        QVERIFY(f.controls().button(u"Command16"_s).isEnabled());
    }

    // Outside the window a datagram leaves the device list alone: the
    // reader's reply tick takes it while the reader link is chosen; for
    // configuration, with no request under way, it is no reply at all.
    void datagramOutsideWindow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("replyTimer");
        QTest::newRow("reader context") << u"Command16"_s << u"TimerAB"_s;
        QTest::newRow("configuration context") << u"Commands"_s << QString();
    }
    void datagramOutsideWindow() {
        QFETCH(QString, button);
        QFETCH(QString, replyTimer);
        WindowFixture f(testSettings());
        startSearch(f, button);
        f.net.clock.advance(100);
        f.net.udp->deliver(QByteArray::fromHex("0001AAAAAAAAAAAA"), u"10.0.0.1"_s);
        f.net.clock.advance(1400);
        QVERIFY(!f.engines().parts().search.discoveryOpen());

        QVERIFY(f.net.udp->bind()); // as a configuration send reopens it
        // Eight bytes with a new MAC would make a row if the window were open, so an unchanged
        // list shows that the closed window alone keeps it out.
        const QByteArray reply = QByteArray::fromHex("0001BBBBBBBBBBBB");
        QVERIFY(f.net.udp->deliver(reply, u"10.0.0.1"_s));
        QCOMPARE(rows(f, u"ListMAC"_s), QStringList{u"AA-AA-AA-AA-AA-AA"_s});
        QCOMPARE(rows(f, u"ListIP"_s), QStringList{u"10.0.0.1"_s});
        QCOMPARE(f.engines().parts().session.foundCount, 1);
        // -1 is what a timer with nothing scheduled reports. The datagram must start neither of
        // these two timers in either context.
        QCOMPARE(dueAt(f.engines().parts().timerIP()), -1);
        QCOMPARE(dueAt(f.engines().parts().timerUDP()), -1);
        if (replyTimer.isEmpty()) {
            QCOMPARE(dueAt(f.engines().parts().timerAB()), -1);
            return;
        }
        // In the reader context the datagram sets the reply timer to run 100 ms after its arrival;
        // the bytes are not handled as a device reply.
        QCOMPARE(dueAt(f.engines().parts().timerAB()), f.net.clock.now() + 100);
    }

    // A repeat that cannot be sent leaves the search running to its end;
    // "Why no devices?" then tells which request went out and which did not.
    void failedRepeatIsExplained() {
        WindowFixture f(testSettings());
        f.click(u"Command16"_s);
        f.net.udp->failSend = true; // the first request went out, the repeats do not
        f.net.clock.advance(1499);
        QVERIFY(f.engines().parts().search.discoveryOpen());
        QVERIFY(f.notices.messages.isEmpty());
        f.net.clock.advance(1);
        QCOMPARE(f.notices.messages, (QList<RecordedMessage>{{kNoneFound, u"warning"_s}}));
        QVERIFY(f.controls().button(u"NoDevicesWhy"_s).isEnabled());

        f.click(u"NoDevicesWhy"_s);
        QCOMPARE(f.notices.messages.size(), 2);
        QCOMPARE(f.notices.messages[1].title, u"notes"_s);
        // The report is compared line by line, so the order counts as well: the bind, the request
        // that went out, the three repeats with their times, what came in, then the causes.
        QCOMPARE(
            f.notices.messages[1].text.split(u'\n'),
            (QStringList{
                u"No module answered the search."_s, u"UDP port 61001 was bound for the replies."_s,
                u"Sent the search to 127.255.255.255."_s,
                u"Sending the search again to 127.255.255.255 at 0.4 s failed: not sent."_s,
                u"Sending the search again to 127.255.255.255 at 0.8 s failed: not sent."_s,
                u"Sending the search again to 127.255.255.255 at 1.2 s failed: not sent."_s,
                u"Nothing came in."_s, u"Likely causes:"_s,
                u"1. Nothing came back on any adapter: check the cables and the modules' power, "
                u"and whether a firewall on this PC blocks UDP port 61001."_s}));
    }

    void socketErrorDisablesRelayButtons() {
        WindowFixture f(testSettings());
        f.click(u"Command16"_s);
        f.net.udp->deliver(QByteArray::fromHex("0001AAAAAAAAAAAA"), u"10.0.0.1"_s);
        f.controls().list(u"ListIP"_s).setCurrentRow(0);
        QVERIFY(f.controls().button(u"C1"_s).isEnabled());
        // Choosing the row opened the reader connection and closed the UDP socket. It is bound
        // again here so that the check after the error shows that the error itself closes it.
        QVERIFY(f.net.udp->bind());

        f.net.udp->raiseError(u"boom"_s);
        QCOMPARE(
            f.notices.messages,
            (QList<RecordedMessage>{
                {u"And equipment connect lost, please confirm equipment network mode and IP is correct, from the rev. Equipment"_s,
                 u"warning"_s}}));
        QVERIFY(!f.net.udp->isBound());
        // A sample of the relay buttons; the name goes into the failure message because the loop
        // would not otherwise tell which one was still enabled.
        for (const QString& name : {u"C1"_s, u"R8"_s, u"Con"_s, u"Coff"_s, u"Cread"_s})
            QVERIFY2(!f.controls().button(name).isEnabled(), qPrintable(name));
    }

    // foundCount is a 16-bit count: a flood that would overflow it ends the
    // handling of that datagram as a failure, and the window still ends.
    void replyFloodBeyondCount() {
        WindowFixture f(testSettings());
        f.click(u"Command16"_s);
        // Sets the count to the largest signed 16-bit value directly, which spares delivering
        // 32767 replies. The next new device would be number 32768.
        f.engines().parts().session.foundCount = 32767;
        f.net.udp->deliver(QByteArray::fromHex("0001AAAAAAAAAAAA"), u"10.0.0.1"_s);
        QCOMPARE(f.notices.messages,
                 (QList<RecordedMessage>{
                     {u"Network error, please join operation anew！"_s, u"warning"_s}}));
        // The failed datagram must leave no half-finished work: the count has not wrapped to a
        // negative number and no row was added. The socket is closed at once, while the window
        // still runs to its normal end at 1500 ms.
        QCOMPARE(f.engines().parts().session.foundCount, 32767);
        QCOMPARE(f.controls().list(u"ListIP"_s).count(), 0);
        QVERIFY(!f.net.udp->isBound());
        f.net.clock.advance(1500);
        QVERIFY(!f.engines().parts().search.discoveryOpen());
        QCOMPARE(f.controls().statusBox(u"txtReceive"_s).text(), u"search completed......"_s);
    }
};

// Supplies `main()`. The moc file included after it is needed because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(DiscoverySearchTest)
#include "discovery_search_test.moc"
