// The reader link and the relay commands on the in-memory net, with no
// window: link up and down, the device ID, cards and their buzzer answer,
// and a relay command with its decoded reply or none.
#include "engine_rig.h"
#include "engines/engine_parts.h"

#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kDeviceIdRequest = QByteArray::fromHex("01FFFFFF");
const QByteArray kBuzzerRequest = QByteArray::fromHex("0001FFFF");
const QByteArray kCard = QByteArray("\x02"
                                    "12345678"
                                    "\r\n\x03");

struct ReaderRig : EngineRig {
    ReaderRig() {
        ReaderLink& reader = engines.parts().reader;
        QObject::connect(&reader, &ReaderLink::linkUp, [this] { events << u"up"_s; });
        QObject::connect(&reader, &ReaderLink::linkReady, [this] { events << u"ready"_s; });
        QObject::connect(&reader, &ReaderLink::linkClosed, [this] { events << u"closed"_s; });
        QObject::connect(&reader, &ReaderLink::linkFailed,
                         [this](const QString& why) { events << u"failed "_s + why; });
        QObject::connect(&reader, &ReaderLink::deviceIdRead,
                         [this](const QString& id) { events << u"id "_s + id; });
        QObject::connect(&reader, &ReaderLink::cardRead,
                         [this](const QString& number) { events << u"card "_s + number; });
        QObject::connect(&reader, &ReaderLink::cardAnswered, [this] { events << u"answered"_s; });
        QObject::connect(&engines.parts().relays, &RelayCommands::panelChanged,
                         [this](const RelayPanelChange& change) { changes << change; });
        QObject::connect(&reader, &ReaderLink::stateChanged, [this](const ReaderLinkState& state) {
            static const char* const phases[] = {"connecting", "connected", "lost", "failed"};
            static const char* const whys[] = {
                "", " closed by the module", " taken", " error", " timed out", " closed here"};
            states << QString::fromLatin1(phases[int(state.phase)]) + u' ' + state.host +
                          QString::fromLatin1(whys[int(state.why)]);
        });
    }
    // A reader chosen, connected and its device ID read.
    void connectReader() {
        engines.parts().reader.open(u"10.0.0.7"_s);
        net.tcp->accept();
        net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
        net.clock.advance(100);
        events.clear();
        net.tcp->sent.clear();
    }

    QStringList events;
    QStringList states; // "phase host why"
    QList<RelayPanelChange> changes;
};

} // namespace

class ReaderEnginesTest : public QObject {
    Q_OBJECT
private slots:
    void linkReadsTheDeviceIdThenCards() {
        ReaderRig rig;
        rig.engines.parts().reader.open(u"10.0.0.7"_s);
        QCOMPARE(rig.net.tcp->connectAttempts, QStringList{u"10.0.0.7:51000"_s});
        rig.net.tcp->accept();
        QCOMPARE(rig.net.tcp->sent, QList<QByteArray>{kDeviceIdRequest});
        QCOMPARE(rig.session().linkMode, LinkMode::Reader);
        rig.net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
        rig.net.clock.advance(100);

        rig.net.tcp->receive(kCard);
        rig.net.clock.advance(100);
        QCOMPARE(rig.events, (QStringList{u"up"_s, u"ready"_s, u"id 01-0A-FF-10-05"_s,
                                          u"card 12345678"_s, u"answered"_s}));
        QCOMPARE(rig.net.tcp->sent, (QList<QByteArray>{kDeviceIdRequest, kBuzzerRequest}));
    }

    void cardsAreAnsweredAndTheLinkGoes() {
        ReaderRig rig;
        rig.connectReader();
        rig.net.tcp->receive(kCard);
        rig.net.clock.advance(100);
        rig.net.tcp->receive(QByteArray::fromHex("0102"));
        rig.net.clock.advance(100); // not a card: nothing to answer
        rig.net.tcp->peerCloses();
        QCOMPARE(rig.events, (QStringList{u"card 12345678"_s, u"answered"_s, u"closed"_s}));
        QCOMPARE(rig.net.tcp->sent, QList<QByteArray>{kBuzzerRequest});
        QCOMPARE(rig.net.tcp->state(), FakeTcpLink::State::Closed);

        ReaderRig refused;
        refused.engines.parts().reader.open(u"10.0.0.8"_s);
        refused.net.tcp->refuse(u"Connection refused"_s);
        QCOMPARE(refused.events, QStringList{u"failed Connection refused"_s});
        QCOMPARE(refused.session().linkMode, LinkMode::None);
    }

    // B3 switches relay 3 by its state; 01 01 confirms it, no answer within
    // 2 s leaves it without a valid answer; without the reader link nothing
    // goes out.
    void relayCommandAndItsReply() {
        ReaderRig rig;
        rig.connectReader();
        QVERIFY(rig.engines.parts().relays.runProcedure(3));
        QCOMPARE(rig.net.tcp->sent, QList<QByteArray>{QByteArray::fromHex("55AA020001AA55")});
        rig.net.tcp->receive(QByteArray::fromHex("0101"));
        rig.net.clock.advance(100);
        QCOMPARE(rig.changes.size(), 1);
        QCOMPARE(rig.changes[0].relays[2], std::optional<RelayState>(RelayState::Open));
        QVERIFY(rig.engines.parts().relays.knownOpen(3));

        QVERIFY(rig.engines.parts().relays.runProcedure(4));
        rig.net.clock.advance(1999);
        QCOMPARE(rig.changes.size(), 1);
        rig.net.clock.advance(1);
        QCOMPARE(rig.changes.size(), 2);
        QCOMPARE(rig.changes[1].relays[3], std::optional<RelayState>(RelayState::NoValidAnswer));

        ReaderRig unlinked;
        QVERIFY(!unlinked.engines.parts().relays.runProcedure(3));
        QVERIFY(unlinked.net.tcp->sent.isEmpty());
    }

    // The module's 01 01 and the next card in one chunk: each is handled.
    void relayAnswerAndACardInOneChunk() {
        ReaderRig rig;
        rig.connectReader();
        QVERIFY(rig.engines.parts().relays.runProcedure(3));
        rig.net.tcp->receive(QByteArray::fromHex("0101") + kCard);
        rig.net.clock.advance(100);
        QCOMPARE(rig.changes.size(), 1);
        QCOMPARE(rig.changes[0].relays[2], std::optional<RelayState>(RelayState::Open));
        QCOMPARE(rig.events, (QStringList{u"card 12345678"_s, u"answered"_s}));
        QCOMPARE(rig.net.tcp->sent.last(), kBuzzerRequest);
        QVERIFY(!rig.engines.parts().relays.awaitingReply());
    }

    // A reader floods the link with cards before the first reply tick: the
    // oldest cards go for the stream's bound and are counted, but the answer
    // to the device-ID request is kept wherever it came among them and
    // however the chunks cut it.
    void deviceIdOutlivesACardFlood_data() {
        QTest::addColumn<int>("cardsBefore"); // card frames ahead of the answer
        QTest::addColumn<int>("chunkSize");   // 0: all in one chunk
        QTest::newRow("the answer first, one chunk") << 0 << 0;
        QTest::newRow("the answer after 3,000 cards, one chunk") << 3000 << 0;
        QTest::newRow("the answer after 3,000 cards, cut within it") << 3000 << 12001;
        QTest::newRow("the answer first, chunks of 1,000 bytes") << 0 << 1000;
    }
    void deviceIdOutlivesACardFlood() {
        QFETCH(int, cardsBefore);
        QFETCH(int, chunkSize);
        constexpr int kCardsAfter = 8000; // 96,000 bytes, past the stream's bound
        ReaderRig rig;
        rig.engines.parts().reader.open(u"10.0.0.7"_s);
        rig.net.tcp->accept();
        const QByteArray flood = kCard.repeated(cardsBefore) + QByteArray::fromHex("00010AFF1005") +
                                 kCard.repeated(kCardsAfter);
        const int step = chunkSize > 0 ? chunkSize : int(flood.size());
        for (int at = 0; at < flood.size(); at += step)
            rig.net.tcp->receive(flood.mid(at, step));
        rig.net.clock.advance(100);
        const ReaderLink& reader = rig.engines.parts().reader;
        QCOMPARE(rig.events.filter(u"id "_s), QStringList{u"id 01-0A-FF-10-05"_s});
        QCOMPARE(reader.deviceId(), u"01-0A-FF-10-05"_s);
        QVERIFY(reader.cardsDropped() > 0);
        const qsizetype shown = rig.events.count(u"card 12345678"_s);
        QCOMPARE(std::uint64_t(shown) + reader.cardsDropped(),
                 std::uint64_t(cardsBefore + kCardsAfter));
        QCOMPARE(rig.events.count(u"answered"_s), shown);
    }

    // Where the link stands and why it went, for each way of going.
    void linkStates_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("states");
        const QString connecting = u"connecting 10.0.0.7"_s;
        const QString connected = u"connected 10.0.0.7"_s;
        QTest::newRow("closed by the module")
            << u"peer closes"_s
            << QStringList{connecting, connected, u"lost 10.0.0.7 closed by the module"_s};
        QTest::newRow("error") << u"error"_s
                               << QStringList{connecting, connected, u"lost 10.0.0.7 error"_s};
        QTest::newRow("taken for configuration")
            << u"taken"_s << QStringList{connecting, connected, u"lost 10.0.0.7 taken"_s};
        QTest::newRow("refused") << u"refused"_s
                                 << QStringList{connecting, u"failed 10.0.0.7 error"_s};
        QTest::newRow("no answer")
            << u"silent"_s << QStringList{connecting, u"failed 10.0.0.7 timed out"_s};
        // This side closes the link: it says so at once, and the socket is shut.
        QTest::newRow("taken by this side")
            << u"close taken"_s << QStringList{connecting, connected, u"lost 10.0.0.7 taken"_s};
        QTest::newRow("given up while connecting")
            << u"give up"_s << QStringList{connecting, u"failed 10.0.0.7 closed here"_s};
        // "SCAN" takes the list while the connect is still coming: the
        // connect goes with the link, or it would come up for nobody.
        QTest::newRow("taken while connecting")
            << u"taken coming"_s << QStringList{connecting, u"failed 10.0.0.7 taken"_s};
    }
    void linkStates() {
        QFETCH(QString, how);
        QFETCH(QStringList, states);
        ReaderRig rig;
        playLinkGoing(rig, how);
        QCOMPARE(rig.states, states);
        // Nothing is left to time out a later link.
        QVERIFY(!rig.engines.parts().timerLink().isActive());
    }

    // Once the link went (or never came), nothing more is told of it: not
    // the device ID's wait running out, nor a card answered.
    void nothingIsToldOnceTheLinkWent_data() { linkStates_data(); }
    void nothingIsToldOnceTheLinkWent() {
        QFETCH(QString, how);
        QFETCH(QStringList, states);
        ReaderRig rig;
        playLinkGoing(rig, how);
        const QStringList events = rig.events;
        rig.net.clock.advance(10000);
        QCOMPARE(rig.states, states);
        QCOMPARE(rig.events, events);
        QVERIFY(!rig.engines.parts().timerAnswer().isActive());
    }

    // A front end that sends a relay command on the news that the link
    // stands, once the device ID is not awaited, has it taken: the device ID
    // was asked first and is read as such, and the relay's answer is the
    // relay's. So whether or not a search chose the reader context before.
    void relayCommandOnTheNewsOfTheLink_data() {
        QTest::addColumn<bool>("searchedBefore");
        QTest::newRow("a link of its own") << false;
        QTest::newRow("after a search") << true;
    }
    void relayCommandOnTheNewsOfTheLink() {
        QFETCH(bool, searchedBefore);
        ReaderRig rig;
        if (searchedBefore)
            rig.session().chooseReaderContext();
        ReaderLink& reader = rig.engines.parts().reader;
        QList<bool> taken; // each relay command sent: whether it went out
        bool sent = false;
        const auto send = [&] {
            if (!sent && !reader.deviceIdAwaited())
                taken << (sent = rig.engines.parts().relays.switchRelay(3, true));
        };
        QObject::connect(&reader, &ReaderLink::stateChanged, [&](const ReaderLinkState& state) {
            if (state.phase == ReaderLinkState::Phase::Connected)
                send();
        });
        QObject::connect(&reader, &ReaderLink::deviceIdRead, send);
        reader.open(u"10.0.0.7"_s);
        rig.net.tcp->accept();
        rig.net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
        rig.net.clock.advance(100);
        rig.net.tcp->receive(QByteArray::fromHex("0101"));
        rig.net.clock.advance(100);

        QCOMPARE(taken, QList<bool>{true});
        QCOMPARE(rig.net.tcp->sent,
                 (QList<QByteArray>{kDeviceIdRequest, QByteArray::fromHex("55AA020001AA55")}));
        QCOMPARE(reader.deviceId(), u"01-0A-FF-10-05"_s);
        QCOMPARE(rig.changes.size(), 1);
        QCOMPARE(rig.changes[0].relays[2], std::optional<RelayState>(RelayState::Open));
    }

private:
    // Opens the link to 10.0.0.7 and lets it go (or never come) `how`.
    static void playLinkGoing(ReaderRig& rig, const QString& how) {
        rig.engines.parts().reader.open(u"10.0.0.7"_s);
        if (how == u"refused"_s) {
            rig.net.tcp->refuse();
        } else if (how == u"give up"_s) {
            rig.engines.parts().reader.close(ReaderLinkState::Why::ClosedHere);
            QCOMPARE(rig.net.tcp->state(), FakeTcpLink::State::Closed);
            rig.net.clock.advance(5000); // and no time-out comes after
            QVERIFY(rig.events.isEmpty());
        } else if (how == u"taken coming"_s) {
            rig.engines.parts().reader.linkTaken();
            QCOMPARE(rig.net.tcp->state(), FakeTcpLink::State::Closed);
            rig.net.tcp->accept(); // a connect that went on would come now
            QCOMPARE(rig.net.tcp->sent, QList<QByteArray>{});
        } else if (how == u"silent"_s) {
            rig.net.clock.advance(2999);
            QCOMPARE(rig.net.tcp->state(), FakeTcpLink::State::Connecting);
            rig.net.clock.advance(1);
            QCOMPARE(rig.net.tcp->state(), FakeTcpLink::State::Closed);
            QCOMPARE(rig.events, QStringList{u"failed The connect timed out"_s});
        } else {
            rig.net.tcp->accept();
            if (how == u"peer closes"_s)
                rig.net.tcp->peerCloses();
            else if (how == u"error"_s)
                rig.net.tcp->failOnConnection(u"Connection reset"_s);
            else if (how == u"close taken"_s)
                rig.engines.parts().reader.close(ReaderLinkState::Why::TakenForConfiguration);
            else // configuration leads Winsock1 to a module
                rig.engines.parts().channel.connectTcp(u"10.0.0.9"_s);
        }
    }
};

QTEST_GUILESS_MAIN(ReaderEnginesTest)
#include "reader_engines_test.moc"
