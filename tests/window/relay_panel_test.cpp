// The relay panel on the window: each button's frame, its failure message,
// the countdown and the replies shown on the captions and lamps.
#include "connected_reader.h"
#include "engines/engine_parts.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::ConnectedReader;
using rmt::test::RecordedMessage;

namespace {

const QString kOpen = u"打开"_s;
const QString kClose = u"关闭"_s;

// A reader with the panel as the window first shows it: every relay button
// reads "打开", the lamps are white and the bars black.
struct Panel : ConnectedReader {
    // The wait for a relay command's reply, a timer of its own beside TimerAB.
    rmt::test::FakeTimer& relayWait() {
        return static_cast<rmt::test::FakeTimer&>(engines().parts().timerAnswer());
    }
    QString caption(int relay) { return controls().button(u"C%1"_s.arg(relay)).text(); }

    // C1..C8 and LED1..LED10 as letters: captions O "打开", C "关闭"; lamps
    // W white, R red, G grey, Y yellow, K black, L light grey.
    QString panelLetters() {
        QString text;
        for (int k = 1; k <= 8; ++k)
            text += caption(k) == kOpen ? u'O' : caption(k) == kClose ? u'C' : u'?';
        text += u' ';
        for (int k = 1; k <= 10; ++k) {
            const QString colour = lampColour(u"LED%1"_s.arg(k));
            text += colour == u"white"_s        ? u'W'
                    : colour == u"red"_s        ? u'R'
                    : colour == u"grey"_s       ? u'G'
                    : colour == u"yellow"_s     ? u'Y'
                    : colour == u"black"_s      ? u'K'
                    : colour == u"light grey"_s ? u'L'
                                                : u'?';
        }
        return text;
    }
};

} // namespace

constexpr int RelayPanelWait = rmt::ProtocolTimes{}.relayAnswer;

class RelayPanelTest : public QObject {
    Q_OBJECT
private slots:
    void eachButtonSendsItsFrame_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("resetsBars");
        for (int k = 1; k <= 8; ++k) {
            const QByteArray index = QByteArray::number(k - 1).rightJustified(2, '0');
            QTest::addRow("C%d", k)
                << u"C%1"_s.arg(k) << QByteArray::fromHex("55AA" + index + "0001AA55") << k << true;
            QTest::addRow("R%d", k)
                << u"R%1"_s.arg(k) << QByteArray::fromHex("55AAFF01FFAA55") << k + 10 << true;
        }
        QTest::newRow("Con") << u"Con"_s << QByteArray::fromHex("55AAFF0001AA55") << 9 << false;
        QTest::newRow("Coff") << u"Coff"_s << QByteArray::fromHex("55AAFF0000AA55") << 10 << false;
        QTest::newRow("Cread") << u"Cread"_s << QByteArray::fromHex("55AAFF01FFAA55") << 19 << true;
    }
    void eachButtonSendsItsFrame() {
        QFETCH(QString, button);
        QFETCH(QByteArray, frame);
        QFETCH(int, code);
        QFETCH(bool, resetsBars);
        Panel f;
        f.controls().lamp(u"LED9"_s).setState(rmt::LampState::Red);
        f.controls().lamp(u"LED10"_s).setState(rmt::LampState::Grey);
        f.click(button);

        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{frame});
        QCOMPARE(f.engines().parts().session.lastCommand, code);
        QCOMPARE(f.lampColour(u"LED9"_s), resetsBars ? u"black"_s : u"red"_s);
        QCOMPARE(f.lampColour(u"LED10"_s), resetsBars ? u"black"_s : u"grey"_s);
        QCOMPARE(f.relayWait().dueAt(), f.net.clock.now() + 2000);
        QCOMPARE(f.controls().label(u"Label12"_s).text(), u"6"_s);
        QCOMPARE(f.engines().parts().relays.replyCountdown(), 5);
        QVERIFY(f.notices.messages.isEmpty());
    }

    void switchValueFollowsTheCaption() {
        Panel f;
        // Relay 3 open, as an earlier answer left it.
        f.click(u"C3"_s);
        f.receiveHex("0101");
        f.net.clock.advance(100);
        QCOMPARE(f.caption(3), kClose);
        f.net.tcp->sent.clear();
        f.click(u"C3"_s);
        f.click(u"C3"_s);
        QCOMPARE(f.net.tcp->sent, (QList<QByteArray>{QByteArray::fromHex("55AA020000AA55"),
                                                     QByteArray::fromHex("55AA020000AA55")}));
        // Every click sets the countdown back to 6 first.
        QCOMPARE(f.controls().label(u"Label12"_s).text(), u"6"_s);
        QCOMPARE(f.engines().parts().relays.replyCountdown(), 5);
    }

    void nothingToSendOn_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("linkMode"); // 3 with the connection closed, or 0 as after SCAN
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("bars");
        const QString operationError = u"操作出现错误，请从新操作！"_s;
        const QString portError = u"串口没有打开或者失效1，请从新选择！"_s;
        QTest::newRow("C4, connection closed") << u"C4"_s << 3 << operationError << 4 << u"black"_s;
        QTest::newRow("C4, no reader link") << u"C4"_s << 0 << operationError << 4 << u"black"_s;
        QTest::newRow("R1") << u"R1"_s << 3 << portError << 11 << u"black"_s;
        QTest::newRow("Con") << u"Con"_s << 0 << portError << 9 << u"red"_s;
        QTest::newRow("Coff") << u"Coff"_s << 3 << operationError << 10 << u"red"_s;
        QTest::newRow("Cread") << u"Cread"_s << 0 << u"操作失败，请从新操作"_s << 19 << u"black"_s;
    }
    void nothingToSendOn() {
        QFETCH(QString, button);
        QFETCH(int, linkMode);
        QFETCH(QString, message);
        QFETCH(int, code);
        QFETCH(QString, bars);
        Panel f;
        if (linkMode == 3)
            f.net.tcp->peerCloses();
        f.engines().parts().session.linkMode = rmt::LinkMode(linkMode);
        f.controls().label(u"Label12"_s).setText(u"3"_s);
        f.controls().lamp(u"LED9"_s).setState(rmt::LampState::Red);
        f.controls().lamp(u"LED10"_s).setState(rmt::LampState::Red);
        f.click(button);

        const RecordedMessage expected{message, u"提示"_s};
        QCOMPARE(f.notices.messages, QList<RecordedMessage>{expected});
        QVERIFY(f.net.tcp->sent.isEmpty());
        QVERIFY(!f.relayWait().isActive());
        QCOMPARE(f.controls().label(u"Label12"_s).text(), u"3"_s);
        QCOMPARE(f.engines().parts().relays.replyCountdown(), 6);
        QCOMPARE(f.lampColour(u"LED9"_s), bars);
        QCOMPARE(f.lampColour(u"LED10"_s), bars);
        QCOMPARE(f.engines().parts().session.lastCommand, code);
    }

    void repliesOnThePanel_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("panel");
        QTest::newRow("C1, 01 01")
            << u"C1"_s << QByteArray::fromHex("0101") << u"COOOOOOO RWWWWWWWKK"_s;
        QTest::newRow("C1, 01 00")
            << u"C1"_s << QByteArray::fromHex("0100") << u"OOOOOOOO YWWWWWWWKK"_s;
        QTest::newRow("R3, 04 00")
            << u"R3"_s << QByteArray::fromHex("0400") << u"OOCOOOOO WWRWWWWWKK"_s;
        QTest::newRow("R3, four bytes")
            << u"R3"_s << QByteArray::fromHex("04000000") << u"OOOOOOOO WWYWWWWWKK"_s;
        QTest::newRow("Cread, A5 00")
            << u"Cread"_s << QByteArray::fromHex("A500") << u"COCOOCOC RGRGGRGRKK"_s;
        QTest::newRow("Con, 01 01")
            << u"Con"_s << QByteArray::fromHex("0101") << u"CCCCCCCC RRRRRRRRRK"_s;
        QTest::newRow("Con, 01 00")
            << u"Con"_s << QByteArray::fromHex("0100") << u"OOOOOOOO YYYYYYYYKK"_s;
        QTest::newRow("Coff, 01 01")
            << u"Coff"_s << QByteArray::fromHex("0101") << u"OOOOOOOO GGGGGGGGKG"_s;
    }
    void repliesOnThePanel() {
        QFETCH(QString, button);
        QFETCH(QByteArray, reply);
        QFETCH(QString, panel);
        Panel f;
        f.click(button);
        const std::int16_t code = f.engines().parts().session.lastCommand;
        f.net.tcp->receive(reply);
        QCOMPARE(f.lampColour(u"ids"_s), u"white"_s);
        f.net.clock.advance(100);
        QCOMPARE(f.panelLetters(), panel);
        QCOMPARE(f.engines().parts().session.lastCommand, code);
        QCOMPARE(f.net.tcp->sent.size(), 1); // the command, nothing in answer
    }

    // When the link goes the lamps no longer say what the relays are: each
    // turns light grey with the time since when it is unknown; the next
    // answer shows the relay again.
    void lampsTurnUnknownWhenTheLinkGoes() {
        Panel f;
        f.click(u"C3"_s);
        f.net.tcp->receive(QByteArray::fromHex("0101"));
        f.net.clock.advance(100);
        QCOMPARE(f.lampColour(u"LED3"_s), u"red"_s);
        f.net.tcp->peerCloses();
        for (int k = 1; k <= 8; ++k) {
            rmt::Lamp& lamp = f.controls().lamp(u"LED%1"_s.arg(k));
            QCOMPARE(f.lampColour(u"LED%1"_s.arg(k)), u"light grey"_s);
            QVERIFY2(QRegularExpression(u"^state unknown since \\d\\d:\\d\\d:\\d\\d"_s)
                         .match(lamp.toolTip())
                         .hasMatch(),
                     qPrintable(lamp.toolTip()));
        }
        QCOMPARE(f.lampColour(u"LED9"_s), u"black"_s); // the bars say nothing of a relay
    }

    // A command still awaiting its answer ends with the link, however the
    // link goes: the lamps turn unknown at once, and its answer's wait
    // running out later tells nothing more (no yellow lamp, no box).
    void aCommandAwaitedEndsWithTheLink_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("how");
        for (const QString& button : {u"C3"_s, u"R3"_s, u"Con"_s, u"Coff"_s, u"Cread"_s})
            for (const QString& how : {u"closed by the reader"_s, u"error"_s, u"closed here"_s})
                QTest::addRow("%s, %s", qPrintable(button), qPrintable(how)) << button << how;
    }
    void aCommandAwaitedEndsWithTheLink() {
        QFETCH(QString, button);
        QFETCH(QString, how);
        Panel f;
        f.click(button);
        f.net.clock.advance(RelayPanelWait / 2);
        if (how == u"closed by the reader"_s)
            f.net.tcp->peerCloses();
        else if (how == u"error"_s)
            f.net.tcp->failOnConnection(u"Connection reset by peer"_s);
        else
            f.engines().closeReader(rmt::ReaderLinkState::Why::TakenForConfiguration);
        const QString gone = f.panelLetters();
        QCOMPARE(gone.mid(9, 8), u"LLLLLLLL"_s);
        f.notices.messages.clear();
        QSignalSpy told(&f.engines(), &rmt::Engines::relaysChanged);

        f.net.clock.advance(2 * RelayPanelWait);
        QCOMPARE(f.panelLetters(), gone);
        QCOMPARE(told.size(), 0);
        QVERIFY(f.notices.messages.isEmpty());
        QVERIFY(!f.relayWait().isActive());
        QVERIFY(!f.engines().parts().relays.awaitingReply());
    }

    // After the link went the captions keep the known positions; on a new
    // link the next answer shows its relay again, without the tooltip.
    void unknownLampsShowTheNextAnswer() {
        Panel f;
        f.click(u"Cread"_s);
        f.receiveHex("A500");
        f.net.clock.advance(100);
        f.net.tcp->peerCloses();
        const QRegularExpression since(
            u"^state unknown since \\d\\d:\\d\\d:\\d\\d: the reader link went$"_s);
        QVERIFY2(since.match(f.controls().lamp(u"LED1"_s).toolTip()).hasMatch(),
                 qPrintable(f.controls().lamp(u"LED1"_s).toolTip()));
        QCOMPARE(f.panelLetters().left(8), u"COCOOCOC"_s);

        f.engines().parts().winsock1().connectToRemote();
        f.net.tcp->accept();
        f.receiveHex("00010AFF1005");
        f.net.clock.advance(100);
        f.click(u"R3"_s);
        f.receiveHex("0000");
        f.net.clock.advance(100);
        QCOMPARE(f.lampColour(u"LED3"_s), u"grey"_s);
        QCOMPARE(f.controls().lamp(u"LED3"_s).toolTip(), QString());
        QCOMPARE(f.caption(3), kOpen);
        QCOMPARE(f.lampColour(u"LED1"_s), u"light grey"_s);
    }

    // A switch the module gets wrong turns its lamp yellow; its caption
    // keeps the known position and the other lamps keep theirs.
    void aWrongReplyMarksThatRelayOnly() {
        Panel f;
        f.click(u"Cread"_s);
        f.receiveHex("A500");
        f.net.clock.advance(100);
        f.click(u"C3"_s); // open: closes it
        f.receiveHex("0100");
        f.net.clock.advance(100);
        QCOMPARE(f.panelLetters(), u"COCOOCOC RGYGGRGRKK"_s);
        f.click(u"C3"_s); // still known open: closes it again
        QCOMPARE(f.net.tcp->sent.last(), QByteArray::fromHex("55AA020000AA55"));
    }

    // The next switch command goes from the state the last answer told, not
    // from what was sent: a refused switch leaves the relay as it was.
    void switchGoesFromTheAnsweredState() {
        Panel f;
        f.click(u"C3"_s); // closed: opens it
        f.receiveHex("0101");
        f.net.clock.advance(100);
        f.click(u"C3"_s);     // open now: closes it
        f.receiveHex("0100"); // refused
        f.net.clock.advance(100);
        f.click(u"C3"_s); // still open: closes it again
        f.receiveHex("0101");
        f.net.clock.advance(100);
        f.click(u"C3"_s); // closed: opens it
        QCOMPARE(f.net.tcp->sent, (QList<QByteArray>{QByteArray::fromHex("55AA020001AA55"),
                                                     QByteArray::fromHex("55AA020000AA55"),
                                                     QByteArray::fromHex("55AA020000AA55"),
                                                     QByteArray::fromHex("55AA020001AA55")}));
        QCOMPARE(f.controls().button(u"C3"_s).text(), u"打开"_s);
    }

    void barsAreResetByReadsNotByAllOpen() {
        Panel f;
        f.click(u"Con"_s);
        f.receiveHex("0101");
        f.net.clock.advance(100);
        f.click(u"Con"_s);
        QCOMPARE(f.lampColour(u"LED9"_s), u"red"_s);
        f.click(u"R2"_s);
        QCOMPARE(f.lampColour(u"LED9"_s), u"black"_s);
        QCOMPARE(f.lampColour(u"LED10"_s), u"black"_s);
    }

    // An earlier 01 01 must not confirm a command that got no answer.
    void noAnswerShowsYellowAndALateAnswerCountsOnce() {
        Panel f;
        f.click(u"C1"_s);
        f.receiveHex("0101");
        f.net.clock.advance(100);
        f.click(u"C2"_s);
        f.net.clock.advance(1999);
        QCOMPARE(f.lampColour(u"LED2"_s), u"white"_s);
        f.net.clock.advance(1);
        QCOMPARE(f.panelLetters(), u"COOOOOOO RYWWWWWWKK"_s);

        f.receiveHex("0101");
        f.net.clock.advance(100);
        QCOMPARE(f.panelLetters(), u"CCOOOOOO RRWWWWWWKK"_s);
        f.net.clock.advance(5000);
        QCOMPARE(f.panelLetters(), u"CCOOOOOO RRWWWWWWKK"_s);
    }

    // The reader keeps pushing cards while a relay reply is awaited.
    void aCardWhileARelayReplyIsAwaited() {
        Panel f;
        f.click(u"R1"_s);
        f.net.tcp->receive("\x02"
                           "87654321"
                           "\r\n\x03");
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"87654321"_s);
        QCOMPARE(f.net.tcp->sent.last(), QByteArray::fromHex("0001FFFF"));
        QCOMPARE(f.lampColour(u"ids"_s), u"white"_s);
        QCOMPARE(f.panelLetters(), u"OOOOOOOO WWWWWWWWKK"_s);

        f.receiveHex("0100");
        f.net.clock.advance(100);
        QCOMPARE(f.panelLetters(), u"COOOOOOO RWWWWWWWKK"_s);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"87654321"_s);
    }

    // A relay that never answers turns yellow, a card in between or not; and
    // a card after the relay's answer leaves the panel alone.
    void aCardDoesNotHideAMissingRelayReply() {
        Panel f;
        f.click(u"C1"_s);
        f.net.clock.advance(500);
        f.net.tcp->receive("\x02"
                           "87654321"
                           "\r\n\x03");
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"87654321"_s);
        f.net.clock.advance(RelayPanelWait);
        QCOMPARE(f.lampColour(u"LED1"_s), u"yellow"_s);

        f.click(u"C2"_s);
        f.receiveHex("0101");
        f.net.clock.advance(100);
        QCOMPARE(f.lampColour(u"LED2"_s), u"red"_s);
        f.net.tcp->receive("\x02"
                           "12345678"
                           "\r\n\x03");
        f.net.clock.advance(100 + RelayPanelWait);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"12345678"_s);
        QCOMPARE(f.lampColour(u"LED2"_s), u"red"_s);
    }

    // A card that comes right behind the relay's answer, within one reply
    // tick or one chunk, leaves the answer to show on the panel.
    void aCardRightBehindTheAnswer_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("oneChunk");
        QTest::addColumn<QString>("panel");
        QTest::newRow("C1 confirmed, card 65 ms later")
            << u"C1"_s << QByteArray::fromHex("0101") << false << u"COOOOOOO RWWWWWWWKK"_s;
        QTest::newRow("C1 confirmed, card in the same chunk")
            << u"C1"_s << QByteArray::fromHex("0101") << true << u"COOOOOOO RWWWWWWWKK"_s;
        QTest::newRow("Cread A5 00, card in the same chunk")
            << u"Cread"_s << QByteArray::fromHex("A500") << true << u"COCOOCOC RGRGGRGRKK"_s;
    }
    void aCardRightBehindTheAnswer() {
        QFETCH(QString, button);
        QFETCH(QByteArray, answer);
        QFETCH(bool, oneChunk);
        QFETCH(QString, panel);
        Panel f;
        f.click(button);
        const QByteArray card = "\x02"
                                "87654321"
                                "\r\n\x03";
        if (oneChunk) {
            f.net.tcp->receive(answer + card);
        } else {
            f.net.tcp->receive(answer);
            f.net.clock.advance(65);
            f.net.tcp->receive(card);
        }
        f.net.clock.advance(100);
        QCOMPARE(f.panelLetters(), panel);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"87654321"_s);
        QCOMPARE(f.net.tcp->sent.last(), QByteArray::fromHex("0001FFFF"));
        QVERIFY(!f.relayWait().isActive());
        f.net.clock.advance(RelayPanelWait);
        QCOMPARE(f.panelLetters(), panel);
    }

    // Cards every 500 ms do not move the relay's deadline: with no answer the
    // lamp turns yellow 2000 ms after the command, every card answered.
    void cardsDoNotMoveTheDeadline() {
        Panel f;
        f.click(u"C5"_s);
        for (int i = 1; i <= 3; ++i) {
            f.net.clock.advance(500);
            f.net.tcp->receive("\x02"
                               "8765432" +
                               QByteArray::number(i) + "\r\n\x03");
        }
        f.net.clock.advance(499); // 1999 ms after the command
        QCOMPARE(f.lampColour(u"LED5"_s), u"white"_s);
        f.net.clock.advance(1);
        QCOMPARE(f.lampColour(u"LED5"_s), u"yellow"_s);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"87654323"_s);
        QCOMPARE(f.net.tcp->sent.size(), 4); // the command and three buzzer requests
        QCOMPARE(f.engines().parts().session.lastCommand, 5);
    }
};

QTEST_MAIN(RelayPanelTest)
#include "relay_panel_test.moc"
