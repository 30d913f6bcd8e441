// The relay commands on the in-memory net, with no window: each command
// sends what it asks for whatever the engine last knew, a wrong answer
// leaves only its relay without a valid answer, and a lost link makes every
// relay unknown while the known positions stay.
#include "engine_rig.h"
#include "engines/engine_parts.h"

#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

// The engines with the reader link up and its device ID read.
struct RelayRig : EngineRig {
    RelayRig() {
        QObject::connect(&engines.parts().relays, &RelayCommands::panelChanged,
                         [this](const RelayPanelChange& change) { changes << change; });
        engines.parts().reader.open(u"10.0.0.7"_s);
        net.tcp->accept();
        net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
        net.clock.advance(100);
        net.tcp->sent.clear();
    }
    // The module's answer to the command just sent, in hexadecimal.
    void answer(const char* hex) {
        net.tcp->receive(QByteArray::fromHex(hex));
        net.clock.advance(100);
    }
    // Relays 1..8 as the engine knows them: O open, C closed, Y no valid
    // answer, U unknown.
    QString states() const {
        QString letters;
        for (int relay = 1; relay <= 8; ++relay)
            letters += u"UOCY"_s[int(engines.parts().relays.state(relay))];
        return letters;
    }
    QByteArray lastSent() const {
        return net.tcp->sent.isEmpty() ? QByteArray() : net.tcp->sent.last();
    }

    QList<RelayPanelChange> changes;
};

// One of the commands, as a row names it.
bool send(RelayCommands& relays, const QString& command, int relay, bool open) {
    if (command == u"switch"_s)
        return relays.switchRelay(relay, open);
    if (command == u"read"_s)
        return relays.readRelay(relay);
    if (command == u"all"_s)
        return relays.allRelays(open);
    return relays.refreshAll();
}

} // namespace

class RelayCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void eachCommandSendsItsFrame_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("relay");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("code");
        QTest::newRow("switch 1 open")
            << u"switch"_s << 1 << true << QByteArray::fromHex("55AA000001AA55") << 1;
        QTest::newRow("switch 8 closed")
            << u"switch"_s << 8 << false << QByteArray::fromHex("55AA070000AA55") << 8;
        QTest::newRow("read 1") << u"read"_s << 1 << false << QByteArray::fromHex("55AAFF01FFAA55")
                                << 11;
        QTest::newRow("read 8") << u"read"_s << 8 << false << QByteArray::fromHex("55AAFF01FFAA55")
                                << 18;
        QTest::newRow("all open") << u"all"_s << 0 << true << QByteArray::fromHex("55AAFF0001AA55")
                                  << 9;
        QTest::newRow("all closed")
            << u"all"_s << 0 << false << QByteArray::fromHex("55AAFF0000AA55") << 10;
        QTest::newRow("refresh") << u"refresh"_s << 0 << false
                                 << QByteArray::fromHex("55AAFF01FFAA55") << 19;
    }
    void eachCommandSendsItsFrame() {
        QFETCH(QString, command);
        QFETCH(int, relay);
        QFETCH(bool, open);
        QFETCH(QByteArray, frame);
        QFETCH(int, code);
        RelayRig rig;
        QVERIFY(send(rig.engines.parts().relays, command, relay, open));
        QCOMPARE(rig.net.tcp->sent, QList<QByteArray>{frame});
        QCOMPARE(int(rig.session().lastCommand), code);
    }

    // A switch goes where it is asked to, not away from what an earlier
    // answer told; its confirmation leaves the relay there.
    void switchGoesWhereAsked_data() {
        QTest::addColumn<QByteArray>("readBefore"); // the refresh answer: relay 3 open or closed
        QTest::addColumn<bool>("open");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("open, on") << QByteArray("0400") << true
                                  << QByteArray::fromHex("55AA020001AA55");
        QTest::newRow("open, off")
            << QByteArray("0400") << false << QByteArray::fromHex("55AA020000AA55");
        QTest::newRow("closed, on")
            << QByteArray("0000") << true << QByteArray::fromHex("55AA020001AA55");
        QTest::newRow("closed, off")
            << QByteArray("0000") << false << QByteArray::fromHex("55AA020000AA55");
    }
    void switchGoesWhereAsked() {
        QFETCH(QByteArray, readBefore);
        QFETCH(bool, open);
        QFETCH(QByteArray, frame);
        RelayRig rig;
        QVERIFY(rig.engines.parts().relays.refreshAll());
        rig.answer(readBefore.constData());
        QCOMPARE(rig.engines.parts().relays.knownOpen(3), readBefore == "0400");

        QVERIFY(rig.engines.parts().relays.switchRelay(3, open));
        QCOMPARE(rig.lastSent(), frame);
        rig.answer("0101");
        QCOMPARE(rig.engines.parts().relays.state(3), open ? RelayState::Open : RelayState::Closed);
        QCOMPARE(rig.engines.parts().relays.knownOpen(3), open);
    }

    // Relays 1, 3, 6 and 8 read open; then one command is answered wrongly:
    // only the relays it was meant for have no valid answer, and a switched
    // relay keeps its known position, which the next button press goes from.
    void aWrongAnswerMarksItsRelaysOnly_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("relay");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("states");
        QTest::newRow("switch 3 off, 01 00")
            << u"switch"_s << 3 << QByteArray("0100") << u"OCYCCOCO"_s;
        QTest::newRow("switch 2 on, no answer")
            << u"switch"_s << 2 << QByteArray() << u"OYOCCOCO"_s;
        QTest::newRow("read 5, four bytes")
            << u"read"_s << 5 << QByteArray("04000000") << u"OCOCYOCO"_s;
        QTest::newRow("all closed, 00 00") << u"all"_s << 0 << QByteArray("0000") << u"YYYYYYYY"_s;
    }
    void aWrongAnswerMarksItsRelaysOnly() {
        QFETCH(QString, command);
        QFETCH(int, relay);
        QFETCH(QByteArray, reply);
        QFETCH(QString, states);
        RelayRig rig;
        RelayCommands& relays = rig.engines.parts().relays;
        QVERIFY(relays.refreshAll());
        rig.answer("A500");
        QCOMPARE(rig.states(), u"OCOCCOCO"_s);
        const RelayPositions before{true, false, true, false, false, true, false, true};

        QVERIFY(send(relays, command, relay, relay == 2));
        if (reply.isEmpty())
            rig.net.clock.advance(ProtocolTimes{}.relayAnswer);
        else
            rig.answer(reply.constData());
        QCOMPARE(rig.states(), states);
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(relays.knownOpen(k), before[std::size_t(k - 1)]);
        // The change names the relays it was meant for, and no others.
        const RelayPanelChange& change = rig.changes.last();
        for (int k = 1; k <= 8; ++k)
            QCOMPARE(change.relays[std::size_t(k - 1)].has_value(), relay == 0 || k == relay);
        if (command == u"switch"_s) {
            QVERIFY(relays.runProcedure(relay));
            QCOMPARE(rig.lastSent().at(4), char(before[std::size_t(relay - 1)] ? 0x00 : 0x01));
        }
    }

    // However the link goes, every relay becomes unknown and the positions
    // stay: the next button press after a new link goes from them. A link
    // that never stood says nothing of the relays.
    void everyRelayUnknownWhenTheLinkGoes_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("closed by the module") << u"peer closes"_s << true;
        QTest::newRow("error") << u"error"_s << true;
        QTest::newRow("taken for configuration") << u"taken"_s << true;
        QTest::newRow("connect refused") << u"refused"_s << false;
    }
    void everyRelayUnknownWhenTheLinkGoes() {
        QFETCH(QString, how);
        QFETCH(bool, unknown);
        RelayRig rig;
        RelayCommands& relays = rig.engines.parts().relays;
        QVERIFY(relays.refreshAll());
        rig.answer("A500");
        rig.changes.clear();

        if (how == u"peer closes"_s) {
            rig.net.tcp->peerCloses();
        } else if (how == u"error"_s) {
            rig.net.tcp->failOnConnection(u"Connection reset"_s);
        } else if (how == u"taken"_s) {
            rig.engines.parts().channel.connectTcp(u"10.0.0.9"_s);
        } else {
            rig.net.tcp->peerCloses();
            rig.changes.clear();
            rig.engines.parts().reader.open(u"10.0.0.8"_s);
            rig.net.tcp->refuse();
        }
        if (!unknown) {
            QVERIFY(rig.changes.isEmpty());
            return;
        }
        QCOMPARE(rig.changes.size(), 1);
        RelayPanelChange allUnknown;
        allUnknown.relays.fill(RelayState::Unknown);
        QVERIFY(rig.changes[0] == allUnknown);
        QCOMPARE(rig.states(), u"UUUUUUUU"_s);

        rig.engines.parts().reader.open(u"10.0.0.7"_s);
        rig.net.tcp->accept();
        rig.net.clock.advance(100);
        rig.net.tcp->sent.clear();
        QVERIFY(relays.runProcedure(1)); // relay 1 was open: its button closes it
        QVERIFY(relays.runProcedure(2)); // relay 2 was closed: its button opens it
        QCOMPARE(rig.net.tcp->sent, (QList<QByteArray>{QByteArray::fromHex("55AA000000AA55"),
                                                       QByteArray::fromHex("55AA010001AA55")}));
    }
};

QTEST_GUILESS_MAIN(RelayCommandsTest)
#include "relay_commands_test.moc"
