// The reader connection on the window: its events, the device ID and the
// card numbers, on the in-memory net with a manual clock.
#include "connected_reader.h"
#include "engines/engine_parts.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::ConnectedReader;
using rmt::test::RecordedMessage;
using State = rmt::test::FakeTcpLink::State;

namespace {

const QByteArray kShortCard = "\x02"
                              "12345678"
                              "\r\n\x03";
const QByteArray kLongCard = "\x02"
                             "1234567890"
                             "\r\n\x03";
const QByteArray kDeviceIdRequest = QByteArray::fromHex("01FFFFFF");
const QByteArray kBuzzerRequest = QByteArray::fromHex("0001FFFF");
const RecordedMessage kConnected{u"equipment connect success！"_s, u"warning"_s};
const RecordedMessage kConnectionLost{
    u"And equipment connect lost, please confirm equipment network mode and IP is correct, "
    u"from the rev. Equipment"_s,
    u"warning"_s};

// Starts a connect to a reader, as selecting one does.
void dial(rmt::test::WindowFixture& f) {
    rmt::TcpLink& link = f.engines().parts().winsock1();
    link.setRemoteHost(u"192.168.0.9"_s);
    link.setRemotePort(f.engines().parts().session.settings.readerPort);
    link.connectToRemote();
}

QString lampOf(rmt::test::WindowFixture& f, const QString& name) {
    return rmt::Lamp::colorName(f.controls().lamp(name).state());
}

bool isStale(rmt::test::WindowFixture& f, const QString& name) {
    return f.controls().label(name).property("stale").toBool();
}

bool relayButtonsEnabled(rmt::test::Controls& c) {
    for (const QString& name : {u"C1"_s, u"R8"_s, u"Con"_s, u"Coff"_s, u"Cread"_s})
        if (!c.button(name).isEnabled())
            return false;
    return true;
}

} // namespace

class ReaderLinkTest : public QObject {
    Q_OBJECT
private slots:
    // The handler asks no state who opened the connection: from the
    // configuration context of startup it still does the whole reader setup.
    void connectedAsksForTheDeviceId() {
        rmt::test::WindowFixture f;
        f.controls().button(u"Command16"_s).setEnabled(false);
        dial(f);
        f.net.tcp->accept();

        QCOMPARE(f.notices.messages, QList<RecordedMessage>{kConnected});
        QVERIFY(f.controls().button(u"Command16"_s).isEnabled());
        QVERIFY(relayButtonsEnabled(f.controls()));
        QCOMPARE(int(f.engines().parts().session.linkMode), 3);
        QVERIFY(f.form().mainNotice.isVisible());
        QCOMPARE(f.engines().parts().relays.replyCountdown(), 6);
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{kDeviceIdRequest});
        QCOMPARE(f.engines().parts().session.lastCommand, 33);
        QVERIFY(!f.engines().parts().timerAB().isActive()); // TimerAB waits for the reply
    }

    void connectionLostWhileTheBoxIsOpen_data() {
        QTest::addColumn<bool>("peerCloses");
        QTest::addColumn<QList<RecordedMessage>>("messages");
        QTest::newRow("closed by the peer") << true << QList<RecordedMessage>{kConnected};
        QTest::newRow("socket error")
            << false << QList<RecordedMessage>{kConnected, kConnectionLost};
    }
    void connectionLostWhileTheBoxIsOpen() {
        QFETCH(bool, peerCloses);
        QFETCH(QList<RecordedMessage>, messages);
        rmt::test::WindowFixture f;
        f.notices.whileOpen = [&f, peerCloses] {
            if (peerCloses)
                f.net.tcp->peerCloses();
            else
                f.net.tcp->failOnConnection(u"Connection reset"_s);
        };
        dial(f);
        f.net.tcp->accept();

        QCOMPARE(f.notices.messages, messages);
        // Asked as soon as the link stood, before the box.
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{kDeviceIdRequest});
        QCOMPARE(f.net.tcp->state(), State::Closed);
        QVERIFY(!f.form().mainNotice.isVisible());
        QCOMPARE(int(f.engines().parts().session.linkMode), 0);
        QVERIFY(!f.controls().button(u"C1"_s).isEnabled());
    }

    void deviceIdReply_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QString>("deviceId");
        QTest::newRow("six bytes") << QByteArray::fromHex("00010AFF1005") << u"01-0A-FF-10-05"_s;
        QTest::newRow("seven bytes")
            << QByteArray::fromHex("00010AFF100577") << u"01-0A-FF-10-05"_s;
        // The answer is its six bytes: what follows them is no part of it.
        QTest::newRow("eight bytes")
            << QByteArray::fromHex("00010AFF10057777") << u"01-0A-FF-10-05"_s;
    }
    void deviceIdReply() {
        QFETCH(QByteArray, chunk);
        QFETCH(QString, deviceId);
        ConnectedReader f(false);
        f.controls().label(u"ID0"_s).setText(u"earlier"_s);
        f.controls().label(u"ID1"_s).setText(u"00000000"_s);
        f.net.tcp->receive(chunk);
        QCOMPARE(f.lampColour(u"ids"_s), u"white"_s);
        f.net.clock.advance(99);
        QCOMPARE(f.controls().label(u"ID0"_s).text(), u"earlier"_s);
        f.net.clock.advance(1);

        QCOMPARE(f.controls().label(u"ID0"_s).text(), deviceId);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"00000000"_s);
        QVERIFY(!f.form().mainNotice.isVisible());
        QCOMPARE(f.engines().parts().session.lastCommand, 88);
        QVERIFY(f.net.tcp->sent.isEmpty());
        QCOMPARE(f.lampColour(u"ids"_s), u"white"_s);
        QVERIFY(!f.engines().parts().timerAB().isActive());
    }

    void cardFrame_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << kShortCard << u"12345678"_s;
        QTest::newRow("short with a 13th byte") << kShortCard + '\x55' << u"12345678"_s;
        QTest::newRow("long") << kLongCard << u"1234567890"_s;
        QTest::newRow("wrong end marker") << kShortCard.left(11) + '\x04' << QString();
        // The frame's own end mark decides, not the length of the chunk.
        QTest::newRow("14 bytes holding a short frame") << kShortCard + "\x01\x02" << u"12345678"_s;
        QTest::newRow("too short") << QByteArray::fromHex("0231") << QString();
    }
    void cardFrame() {
        QFETCH(QByteArray, chunk);
        QFETCH(QString, shown);
        ConnectedReader f;
        f.controls().label(u"ID1"_s).setText(u"before"_s);
        f.net.tcp->receive(chunk);
        const bool isCard = !shown.isEmpty();
        QCOMPARE(f.lampColour(u"ids"_s), isCard ? u"red"_s : u"white"_s);
        f.net.clock.advance(100);

        QCOMPARE(f.controls().label(u"ID1"_s).text(), isCard ? shown : u"before"_s);
        QCOMPARE(f.net.tcp->sent, isCard ? QList<QByteArray>{kBuzzerRequest} : QList<QByteArray>{});
        QCOMPARE(f.lampColour(u"ids"_s), u"white"_s);
        QCOMPARE(f.engines().parts().session.lastCommand, 88);
    }

    // The card lamp is red from the chunk that makes a card frame whole until
    // the tick that shows its number, and stays white for any other bytes.
    void cardLamp_data() {
        // "relay": C1 pressed; "ID": the device ID still to come; "no ID": none came in time
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<QByteArray>>("chunks"); // 30 ms apart
        QTest::addColumn<QString>("lamps");            // after each chunk: W white, R red
        QTest::addColumn<QString>("shown");
        QTest::newRow("a relay answer")
            << u"relay"_s << QList<QByteArray>{"\x01\x01"} << u"W"_s << QString();
        QTest::newRow("a device-ID answer")
            << u"ID"_s << QList<QByteArray>{QByteArray::fromHex("00010AFF1005")} << u"W"_s
            << QString();
        QTest::newRow("junk") << QString() << QList<QByteArray>{QByteArray::fromHex("FFFF0D0A")}
                              << u"W"_s << QString();
        QTest::newRow("a card") << QString() << QList<QByteArray>{kShortCard} << u"R"_s
                                << u"12345678"_s;
        QTest::newRow("a card in two chunks")
            << QString() << QList<QByteArray>{kLongCard.left(5), kLongCard.mid(5)} << u"WR"_s
            << u"1234567890"_s;
        QTest::newRow("a relay answer, then a card")
            << u"relay"_s << QList<QByteArray>{"\x01\x01", kShortCard} << u"WR"_s << u"12345678"_s;
        // A card frame is never taken for the device ID, however late it is.
        QTest::newRow("a card frame while the device ID is overdue")
            << u"no ID"_s << QList<QByteArray>{kShortCard} << u"R"_s << u"12345678"_s;
    }
    void cardLamp() {
        QFETCH(QString, before);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QString, lamps);
        QFETCH(QString, shown);
        ConnectedReader f(before.isEmpty() || before == u"relay"_s);
        if (before == u"relay"_s)
            f.click(u"C1"_s);
        if (before == u"no ID"_s)
            f.net.clock.advance(2000);
        QString seen;
        for (const QByteArray& chunk : chunks) {
            f.net.tcp->receive(chunk);
            seen += f.lampColour(u"ids"_s) == u"red"_s ? u'R' : u'W';
            f.net.clock.advance(30);
        }
        QCOMPARE(seen, lamps);
        f.net.clock.advance(300);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), shown);
        QCOMPARE(f.lampColour(u"ids"_s), u"white"_s);
    }

    void cardTextIsDecodedAsGbk() {
        ConnectedReader f;
        f.receiveHex("02BFA831323334FF350D0A03"); // 卡, four digits, a bad byte, a digit
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"卡1234\uFFFD5"_s);
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{kBuzzerRequest});
    }

    // Chunks are gathered: every card of a burst is shown and answered, and
    // the tick comes 100 ms after the first bytes not yet decoded, however
    // many cards follow.
    void aBurstOfCardsIsEachAnswered() {
        ConnectedReader f;
        f.net.tcp->receive("\x02"
                           "11111111"
                           "\r\n\x03");
        f.net.clock.advance(50);
        f.net.tcp->receive("\x02"
                           "22222222"
                           "\r\n\x03");
        f.net.clock.advance(49);
        QVERIFY(f.net.tcp->sent.isEmpty());
        f.net.clock.advance(1);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"22222222"_s);
        QCOMPARE(f.net.tcp->sent, (QList<QByteArray>{kBuzzerRequest, kBuzzerRequest}));
        f.net.tcp->receive("\x02"
                           "33333333"
                           "\r\n\x03");
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"33333333"_s);
        QCOMPARE(f.net.tcp->sent.size(), 3);
        f.net.clock.advance(5000);
        QCOMPARE(f.net.tcp->sent.size(), 3);
    }

    // However chunks cut and pack the frames, each card is shown once and
    // answered once; bytes that start no card wait or are dropped.
    void cardsAcrossChunks_data() {
        QTest::addColumn<QList<QByteArray>>("chunks"); // 30 ms apart
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("two cards in one chunk") << QList<QByteArray>{kShortCard + kLongCard}
                                                << QStringList{u"12345678"_s, u"1234567890"_s};
        QTest::newRow("a card cut in two") << QList<QByteArray>{kLongCard.left(5), kLongCard.mid(5)}
                                           << QStringList{u"1234567890"_s};
        QTest::newRow("a card and the start of the next")
            << QList<QByteArray>{kShortCard + kLongCard.left(4), kLongCard.mid(4)}
            << QStringList{u"12345678"_s, u"1234567890"_s};
        QTest::newRow("garbage between cards")
            << QList<QByteArray>{kShortCard + QByteArray::fromHex("FFFF0D0A"), kShortCard}
            << QStringList{u"12345678"_s, u"12345678"_s};
    }
    void cardsAcrossChunks() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, shown);
        ConnectedReader f;
        QStringList seen;
        QObject::connect(&f.engines().parts().reader, &rmt::ReaderLink::cardRead,
                         [&seen](const QString& number) { seen << number; });
        for (const QByteArray& chunk : chunks) {
            f.net.tcp->receive(chunk);
            f.net.clock.advance(30);
        }
        f.net.clock.advance(300);
        QCOMPARE(seen, shown);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), shown.last());
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>(shown.size(), kBuzzerRequest));
        QCOMPARE(f.lampColour(u"ids"_s), u"white"_s);
    }

    // The device ID is asked for before the box; cards that come while it
    // is open are shown at once and answered, in order, once the ID is read.
    void cardsWhileTheBoxIsOpen() {
        rmt::test::WindowFixture f;
        QList<QList<QByteArray>> sentWhileOpen;
        f.notices.whileOpen = [&f, &sentWhileOpen] {
            f.net.tcp->receive(kShortCard + kLongCard);
            f.net.clock.advance(100);
            QCOMPARE(f.controls().label(u"ID1"_s).text(), u"1234567890"_s);
            QCOMPARE(f.controls().label(u"ID0"_s).text(), QString());
            sentWhileOpen << f.net.tcp->sent;
            f.net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
            f.net.clock.advance(100);
            sentWhileOpen << f.net.tcp->sent;
        };
        dial(f);
        f.net.tcp->accept();

        QCOMPARE(sentWhileOpen,
                 (QList<QList<QByteArray>>{{kDeviceIdRequest},
                                           {kDeviceIdRequest, kBuzzerRequest, kBuzzerRequest}}));
        QCOMPARE(f.controls().label(u"ID0"_s).text(), u"01-0A-FF-10-05"_s);
        QCOMPARE(rmt::Lamp::colorName(f.controls().lamp(u"ids"_s).state()), u"white"_s);
        QCOMPARE(f.engines().parts().session.lastCommand, 88);
        // The ID came while the box was open: its notice does not come back.
        QVERIFY(!f.form().mainNotice.isVisible());
        QVERIFY(relayButtonsEnabled(f.controls()));

        f.net.tcp->receive(kShortCard);
        f.net.clock.advance(100);
        QCOMPARE(f.net.tcp->sent.size(), 4);
    }

    // A reader that gives no device ID: the cards that come are shown and
    // kept until the wait for the ID is over, then answered; the link line
    // says the ID did not come, and the cards after show and are answered
    // at once. An answer that comes late is still shown.
    void noDeviceIdInTime() {
        ConnectedReader f(false);
        const QString line = f.controls().label(u"LinkState"_s).text();
        f.net.clock.advance(500);
        f.net.tcp->receive(kShortCard);
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"12345678"_s);
        QVERIFY(f.net.tcp->sent.isEmpty());
        f.net.clock.advance(1399); // 1999 ms after the request
        QVERIFY(f.net.tcp->sent.isEmpty());
        QCOMPARE(f.controls().label(u"LinkState"_s).text(), line);
        f.net.clock.advance(1);
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{kBuzzerRequest});
        QCOMPARE(f.controls().label(u"LinkState"_s).text(),
                 line + u", no device ID from the reader in 2 s"_s);
        QVERIFY(f.form().mainNotice.isVisible());

        f.net.tcp->receive(kLongCard);
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"1234567890"_s);
        QCOMPARE(f.controls().label(u"ID0"_s).text(), QString());
        QCOMPARE(f.net.tcp->sent, (QList<QByteArray>{kBuzzerRequest, kBuzzerRequest}));
        QVERIFY(f.form().mainNotice.isVisible());

        f.net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID0"_s).text(), u"01-0A-FF-10-05"_s);
        QVERIFY(!f.form().mainNotice.isVisible());
        QCOMPARE(f.engines().parts().session.lastCommand, 88);
    }

    // The device-ID answer and the cards are told by their forms, whatever
    // the chunks and the time between them: the ID is shown, every card is
    // shown one reply tick after it came whole, and answered once.
    void deviceIdAndCardsWhateverTheChunks_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("apartMs");
        const QByteArray id = QByteArray::fromHex("00010AFF1005");
        QList<QByteArray> bytewise;
        for (char byte : id + kLongCard)
            bytewise << QByteArray(1, byte);
        QTest::newRow("a card in two pieces right after the ID")
            << QList<QByteArray>{id + kLongCard.left(7), kLongCard.mid(7)} << 300;
        QTest::newRow("one byte a second") << bytewise << 1000;
        QTest::newRow("a card, then the ID, in one chunk")
            << QList<QByteArray>{kLongCard + id} << 0;
    }
    void deviceIdAndCardsWhateverTheChunks() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, apartMs);
        ConnectedReader f(false);
        QStringList seen;
        QObject::connect(&f.engines().parts().reader, &rmt::ReaderLink::cardRead,
                         [&seen](const QString& number) { seen << number; });
        for (const QByteArray& chunk : chunks) {
            f.net.clock.advance(apartMs);
            f.net.tcp->receive(chunk);
        }
        f.net.clock.advance(99);
        QVERIFY(seen.isEmpty());
        f.net.clock.advance(1);
        QCOMPARE(seen, QStringList{u"1234567890"_s});
        QCOMPARE(f.controls().label(u"ID0"_s).text(), u"01-0A-FF-10-05"_s);
        QVERIFY(!f.form().mainNotice.isVisible());
        f.net.clock.advance(3000);
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{kBuzzerRequest});
    }

    void buzzerThatCannotBeSent() {
        ConnectedReader f;
        f.net.tcp->receive(kLongCard);
        f.net.tcp->peerCloses();
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"1234567890"_s);
        QCOMPARE(f.lampColour(u"ids"_s), u"white"_s);
        QVERIFY(f.net.tcp->sent.isEmpty());
        QVERIFY(f.notices.messages.isEmpty());
    }

    void closedByThePeer() {
        ConnectedReader f(false);
        f.controls().button(u"peizhi"_s).setText(u"CONFIG"_s);
        f.net.tcp->peerCloses();
        QCOMPARE(f.controls().button(u"peizhi"_s).text(), u"Connect"_s);
        QCOMPARE(f.net.tcp->state(), State::Closed);
        QVERIFY(f.notices.messages.isEmpty());
        QVERIFY(relayButtonsEnabled(f.controls()));
        QCOMPARE(int(f.engines().parts().session.linkMode), 3);
        QCOMPARE(f.engines().parts().session.lastCommand, 33);
        QVERIFY(f.form().mainNotice.isVisible());
    }

    void connectRefused() {
        rmt::test::WindowFixture f;
        dial(f);
        const int closes = f.net.tcp->closeCount;
        f.net.tcp->refuse();
        QCOMPARE(f.notices.messages, QList<RecordedMessage>{kConnectionLost});
        QCOMPARE(f.net.tcp->state(), State::Closed);
        QVERIFY(f.net.tcp->closeCount > closes);
        QVERIFY(f.net.tcp->sent.isEmpty());
        QCOMPARE(int(f.engines().parts().session.linkMode), 0);
    }

    void errorOnAnOpenConnection() {
        ConnectedReader f;
        f.net.tcp->failOnConnection(u"Connection reset"_s);
        QCOMPARE(f.notices.messages, QList<RecordedMessage>{kConnectionLost});
        QCOMPARE(f.net.tcp->state(), State::Closed);
        QVERIFY(relayButtonsEnabled(f.controls()));
    }

    // A reader that never answers the connect: "connecting to …" meanwhile,
    // and the connection-error box 3 s after the choice, not minutes.
    void connectTimesOut() {
        rmt::test::WindowFixture f;
        f.engines().parts().reader.open(u"192.168.0.9"_s);
        QCOMPARE(f.controls().label(u"LinkState"_s).text(), u"connecting to 192.168.0.9 …"_s);
        QCOMPARE(lampOf(f, u"Shape14"_s), u"grey"_s);
        f.net.clock.advance(2999);
        QVERIFY(f.notices.messages.isEmpty());
        f.net.clock.advance(1);
        QCOMPARE(f.notices.messages, QList<RecordedMessage>{kConnectionLost});
        QCOMPARE(f.net.tcp->state(), State::Closed);
        QVERIFY(QRegularExpression(u"^no link to 192\\.168\\.0\\.9 at \\d\\d:\\d\\d:\\d\\d, "
                                   u"no answer in time$"_s)
                    .match(f.controls().label(u"LinkState"_s).text())
                    .hasMatch());

        // A connect that succeeds in time is left alone.
        f.engines().parts().reader.open(u"192.168.0.9"_s);
        f.net.clock.advance(2000);
        f.net.tcp->accept();
        f.net.clock.advance(5000);
        QCOMPARE(f.net.tcp->state(), State::Connected);
        QCOMPARE(f.notices.messages.size(), 2);
    }

    // The state line tells where the link stands; on loss the device ID and
    // card number stay, marked stale, and the "selected" lamp goes grey. A
    // close by the module shows no box: the line is the message.
    void linkStateInView_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("why");
        QTest::addColumn<int>("boxes"); // after the one of the connect
        QTest::newRow("closed by the module") << u"peer closes"_s << u"closed by the module"_s << 0;
        QTest::newRow("error") << u"error"_s << u"error: Connection reset"_s << 1;
        QTest::newRow("taken for configuration")
            << u"Connect over TCP"_s << u"taken for configuration"_s << 0;
    }
    void linkStateInView() {
        QFETCH(QString, how);
        QFETCH(QString, why);
        QFETCH(int, boxes);
        rmt::test::WindowFixture f;
        f.engines().parts().reader.open(u"192.168.0.9"_s);
        f.net.tcp->accept();
        const QString line = f.controls().label(u"LinkState"_s).text();
        QVERIFY2(
            QRegularExpression(u"^connected to 192\\.168\\.0\\.9 since \\d\\d:\\d\\d:\\d\\d$"_s)
                .match(line)
                .hasMatch(),
            qPrintable(line));
        QCOMPARE(lampOf(f, u"Shape14"_s), u"red"_s);
        f.net.tcp->receive(QByteArray::fromHex("00010AFF1005") + kShortCard);
        f.net.clock.advance(100);
        QVERIFY(!isStale(f, u"ID0"_s) && !isStale(f, u"ID1"_s));
        f.notices.messages.clear();

        if (how == u"peer closes"_s) {
            f.net.tcp->peerCloses();
        } else if (how == u"error"_s) {
            f.net.tcp->failOnConnection(u"Connection reset"_s);
        } else {
            // "Connect" with "direct ip" leads Winsock1 to the chosen module.
            f.setChecked(u"Check3"_s, true);
            f.setChecked(u"Check2"_s, true);
            f.controls().list(u"ListIP"_s).addItem(u"192.168.0.20"_s);
            f.controls().list(u"ListMAC"_s).addItem(u"00-90-A0-00-00-20"_s);
            f.controls().list(u"ListIP"_s).setCurrentRow(0);
            f.click(u"peizhi"_s);
        }
        const QString lost = f.controls().label(u"LinkState"_s).text();
        QVERIFY2(QRegularExpression(u"^lost at \\d\\d:\\d\\d:\\d\\d, "_s +
                                    QRegularExpression::escape(why) + u'$')
                     .match(lost)
                     .hasMatch(),
                 qPrintable(lost));
        QCOMPARE(f.notices.messages.size(), boxes);
        QCOMPARE(f.controls().label(u"ID0"_s).text(), u"01-0A-FF-10-05"_s);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"12345678"_s);
        QVERIFY(isStale(f, u"ID0"_s) && isStale(f, u"ID1"_s));
        QCOMPARE(lampOf(f, u"Shape14"_s), u"grey"_s);
    }

    // "SCAN" takes the device list for configuration but not the link: the
    // line says both, the cards still come and nothing turns stale.
    void scanKeepsTheReaderLinkAndSaysSo() {
        rmt::test::WindowFixture f;
        f.engines().parts().reader.open(u"192.168.0.9"_s);
        f.net.tcp->accept();
        const QString connected = f.controls().label(u"LinkState"_s).text();
        f.net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
        f.net.clock.advance(100);
        f.setChecked(u"Check3"_s, true);
        f.click(u"Commands"_s);
        QCOMPARE(f.controls().label(u"LinkState"_s).text(),
                 connected + u" (the device list is used for configuration)"_s);
        f.net.tcp->receive(kShortCard);
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"12345678"_s);
        QVERIFY(!isStale(f, u"ID0"_s) && !isStale(f, u"ID1"_s));
        QCOMPARE(lampOf(f, u"Shape14"_s), u"red"_s);
        f.net.tcp->peerCloses(); // and when it goes, the line says so
        QVERIFY(f.controls().label(u"LinkState"_s).text().startsWith(u"lost at "_s));
        QVERIFY(isStale(f, u"ID0"_s) && isStale(f, u"ID1"_s));
    }

    // A row chosen after "SCAN" takes Winsock1 for configuration: the reader
    // link that stood goes, and the panel says so at once.
    void configurationRowTakesTheReaderLink() {
        rmt::test::WindowFixture f(rmt::test::testSettings());
        f.window->show();
        auto press = [&f] {
            QListWidget& rows = f.controls().list(u"ListIP"_s);
            QTest::mouseClick(rows.viewport(), Qt::LeftButton, {},
                              rows.visualItemRect(rows.item(0)).center());
        };
        const QByteArray found = QByteArray::fromHex("0000112233445566");
        f.click(u"Command16"_s);
        f.net.udp->deliver(found, u"10.0.0.11"_s);
        f.net.clock.advance(1000);
        press();
        f.net.tcp->accept();
        f.net.tcp->receive(QByteArray::fromHex("00010AFF1005") + kShortCard);
        f.net.clock.advance(100);
        QCOMPARE(lampOf(f, u"Shape14"_s), u"red"_s);

        f.setChecked(u"Check3"_s, true);
        f.click(u"Commands"_s);
        f.net.udp->deliver(found, u"10.0.0.11"_s);
        f.net.clock.advance(1000);
        press();

        const QString line = f.controls().label(u"LinkState"_s).text();
        QVERIFY2(QRegularExpression(u"^lost at \\d\\d:\\d\\d:\\d\\d, taken for configuration$"_s)
                     .match(line)
                     .hasMatch(),
                 qPrintable(line));
        QCOMPARE(lampOf(f, u"Shape14"_s), u"grey"_s);
        QVERIFY(isStale(f, u"ID0"_s) && isStale(f, u"ID1"_s));
        QCOMPARE(f.net.tcp->state(), State::Closed);
        QCOMPARE(f.engines().parts().reader.state().phase, rmt::ReaderLinkState::Phase::Lost);
    }

    // After a refused connection a press on the row still chosen connects
    // again, from either list.
    void theSameRowAgainReconnects_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("ListIP") << u"ListIP"_s;
        QTest::newRow("ListMAC") << u"ListMAC"_s;
    }
    void theSameRowAgainReconnects() {
        QFETCH(QString, list);
        rmt::test::WindowFixture f(rmt::test::testSettings());
        f.window->show();
        f.click(u"Command16"_s);
        f.net.udp->deliver(QByteArray::fromHex("0000112233445566"), u"10.0.0.11"_s);
        f.net.clock.advance(1000);
        QListWidget& rows = f.controls().list(list);
        auto press = [&rows] {
            const QRect at = rows.visualItemRect(rows.item(0));
            QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, at.center());
        };
        press();
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{u"10.0.0.11:51000"_s});
        f.net.tcp->refuse();
        press();
        QCOMPARE(f.net.tcp->connectAttempts,
                 (QStringList{u"10.0.0.11:51000"_s, u"10.0.0.11:51000"_s}));
        QCOMPARE(f.net.tcp->state(), State::Connecting);
    }
};

QTEST_MAIN(ReaderLinkTest)
#include "reader_link_test.moc"
