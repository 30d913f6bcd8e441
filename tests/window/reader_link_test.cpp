// The reader connection on the window: its events, the device ID and the
// card numbers, on the in-memory net with a manual clock.
#include "connected_reader.h"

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
    rmt::TcpLink& link = f.engines().winsock1();
    link.setRemoteHost(u"192.168.0.9"_s);
    link.setRemotePort(f.engines().session.settings.readerPort);
    link.connectToRemote();
}

bool relayButtonsEnabled(rmt::Controls& c) {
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
        QCOMPARE(int(f.engines().session.linkMode), 3);
        QVERIFY(f.form().mainNotice.isVisible());
        QCOMPARE(f.engines().relays.replyCountdown(), 6);
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{kDeviceIdRequest});
        QCOMPARE(f.engines().session.lastCommand, 33);
        QVERIFY(f.engines().session.expectDataReply);
        QVERIFY(!f.net.timers.back()->isActive()); // TimerAB waits for the reply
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
        QVERIFY(f.net.tcp->sent.isEmpty());
        QCOMPARE(f.net.tcp->state(), State::Closed);
        QVERIFY(!f.form().mainNotice.isVisible());
        QCOMPARE(int(f.engines().session.linkMode), 0);
        QVERIFY(!f.controls().button(u"C1"_s).isEnabled());
    }

    void deviceIdReply_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QString>("deviceId");
        QTest::newRow("six bytes") << QByteArray::fromHex("00010AFF1005") << u"01-0A-FF-10-05"_s;
        QTest::newRow("seven bytes")
            << QByteArray::fromHex("00010AFF100577") << u"01-0A-FF-10-05"_s;
        QTest::newRow("eight bytes") << QByteArray::fromHex("00010AFF10057777") << QString();
        // A card pushed before the reply is taken for it and not shown.
        QTest::newRow("a card frame") << kShortCard << QString();
    }
    void deviceIdReply() {
        QFETCH(QByteArray, chunk);
        QFETCH(QString, deviceId);
        ConnectedReader f(false);
        f.controls().label(u"ID0"_s).setText(u"earlier"_s);
        f.controls().label(u"ID1"_s).setText(u"00000000"_s);
        f.net.tcp->receive(chunk);
        QCOMPARE(f.lampColour(u"ids"_s), u"red"_s);
        f.net.clock.advance(99);
        QCOMPARE(f.controls().label(u"ID0"_s).text(), u"earlier"_s);
        f.net.clock.advance(1);

        QCOMPARE(f.controls().label(u"ID0"_s).text(), deviceId);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"00000000"_s);
        QVERIFY(!f.form().mainNotice.isVisible());
        QCOMPARE(f.engines().session.lastCommand, 88);
        QVERIFY(f.net.tcp->sent.isEmpty());
        QCOMPARE(f.lampColour(u"ids"_s), u"red"_s);
        QVERIFY(!f.net.timers.back()->isActive());
    }

    void cardFrame_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << kShortCard << u"12345678"_s;
        QTest::newRow("short with a 13th byte") << kShortCard + '\x55' << u"12345678"_s;
        QTest::newRow("long") << kLongCard << u"1234567890"_s;
        QTest::newRow("wrong end marker") << kShortCard.left(11) + '\x04' << QString();
        QTest::newRow("14 bytes holding a short frame") << kShortCard + "\x01\x02" << QString();
        QTest::newRow("too short") << QByteArray::fromHex("0231") << QString();
    }
    void cardFrame() {
        QFETCH(QByteArray, chunk);
        QFETCH(QString, shown);
        ConnectedReader f;
        f.controls().label(u"ID1"_s).setText(u"before"_s);
        f.net.tcp->receive(chunk);
        f.net.clock.advance(100);

        const bool isCard = !shown.isEmpty();
        QCOMPARE(f.controls().label(u"ID1"_s).text(), isCard ? shown : u"before"_s);
        QCOMPARE(f.net.tcp->sent, isCard ? QList<QByteArray>{kBuzzerRequest} : QList<QByteArray>{});
        QCOMPARE(f.lampColour(u"ids"_s), isCard ? u"white"_s : u"red"_s);
        QCOMPARE(f.engines().session.lastCommand, 88);
    }

    void cardTextIsDecodedAsGbk() {
        ConnectedReader f;
        f.receiveHex("02BFA831323334FF350D0A03"); // 卡, four digits, a bad byte, a digit
        f.net.clock.advance(100);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"卡1234\uFFFD5\r"_s);
        QCOMPARE(f.net.tcp->sent, QList<QByteArray>{kBuzzerRequest});
    }

    // Chunks are not gathered: the tick comes 100 ms after the last one and
    // decodes that one alone.
    void aBurstGivesOneTick() {
        ConnectedReader f;
        f.net.tcp->receive("\x02"
                           "11111111"
                           "\r\n\x03");
        f.net.clock.advance(50);
        f.net.tcp->receive("\x02"
                           "22222222"
                           "\r\n\x03");
        f.net.clock.advance(50);
        f.net.tcp->receive("\x02"
                           "33333333"
                           "\r\n\x03");
        f.net.clock.advance(99);
        QVERIFY(f.net.tcp->sent.isEmpty());
        f.net.clock.advance(1);
        QCOMPARE(f.controls().label(u"ID1"_s).text(), u"33333333"_s);
        QCOMPARE(f.net.tcp->sent.size(), 1);
        f.net.clock.advance(5000);
        QCOMPARE(f.net.tcp->sent.size(), 1);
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
        QCOMPARE(int(f.engines().session.linkMode), 3);
        QCOMPARE(f.engines().session.lastCommand, 33);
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
        QCOMPARE(int(f.engines().session.linkMode), 0);
    }

    void errorOnAnOpenConnection() {
        ConnectedReader f;
        f.net.tcp->failOnConnection(u"Connection reset"_s);
        QCOMPARE(f.notices.messages, QList<RecordedMessage>{kConnectionLost});
        QCOMPARE(f.net.tcp->state(), State::Closed);
        QVERIFY(relayButtonsEnabled(f.controls()));
    }
};

QTEST_MAIN(ReaderLinkTest)
#include "reader_link_test.moc"
