// Which replies count for a configuration request, and what a write does when
// they do not come: tries again, ignores strays, begins again after a
// silence, lets the read-back decide a lost Save, checks a write of some
// items against every field, and over TCP checks the module first and takes
// cards out of its replies.
#include "engine_rig.h"
#include "engines/engine_parts.h"
#include "window_defaults.h"

#include "config/codec.h"
#include "log/traffic_ring.h"
#include "model/config_record.h"

#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QString kMac = u"0A-1B-2C-3D-4E-5F"_s;
const QString kModuleIp = u"127.0.0.2"_s;
const QByteArray kAddressed = QByteArray::fromHex("011B2C3D4E5F");
const QByteArray kReadRequest = QByteArray::fromHex("0AFFFFFFFF");
const sim::ModuleIdentity kModule{.mac = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}};
const sim::ModuleIdentity kOther{.mac = {0x00, 0x90, 0xA0, 0x00, 0x00, 0x07}};

QByteArray bytesOf(const ByteFrame& frame) {
    return {reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size())};
}

QByteArray recordOf(const sim::ModuleIdentity& module, const sim::ModuleConfig& config = {}) {
    return bytesOf(sim::configRecord(config, module));
}

// A record whose every value differs from the defaults, with a password.
const QByteArray kSecret = "Pa55word-secret!"; // all 16 bytes
const QByteArray kRecord = [] {
    sim::ModuleConfig config;
    config.port = 4001;
    config.localIp = {10, 1, 2, 3};
    config.gateway = {10, 1, 2, 254};
    config.password = kSecret.toStdString();
    return recordOf(kModule, config);
}();

// The module as a write of the window's defaults leaves it.
sim::ModuleConfig written() {
    return {};
}

sim::ModuleConfig otherPort() {
    sim::ModuleConfig c;
    c.port = 4001;
    return c;
}

struct Rig : EngineRig {
    Rig() {
        config = windowDefaultInputs();
        targetMac = kMac;
        targetAddress = kModuleIp;
        Engines& e = engines;
        QObject::connect(&e.parts().write, &ConfigWrite::stepAcknowledged,
                         [this](const QString& text) { acknowledged << text; });
        QObject::connect(&e.parts().write, &ConfigWrite::stepSent,
                         [this](int n, int, ConfigItem, int t) {
                             tries << QPair<int, int>{n, t};
                         });
        QObject::connect(&e.parts().write, &ConfigWrite::stopped,
                         [this](const WriteStop& why) { stops << why; });
        QObject::connect(&e.parts().write, &ConfigWrite::restarting, [this] { ++restarts; });
        QObject::connect(&e.parts().read, &ConfigRead::verified, [this] { ++verified; });
        QObject::connect(&e.parts().read, &ConfigRead::readBackDiffers,
                         [this](const std::vector<ReadBackDifference>& d) { differences = d; });
        QObject::connect(&e.parts().read, &ConfigRead::readBackUnanswered,
                         [this] { ++unverified; });
        QObject::connect(&e.parts().read, &ConfigRead::saveFailed,
                         [this](bool read) { saveFailed << read; });
        QObject::connect(&e.parts().reader, &ReaderLink::cardRead,
                         [this](const QString& card) { cards << card; });
        QObject::connect(&e.parts().read, &ConfigRead::recordArrived,
                         [this](const ConfigBlock& block) { records << block; });
    }
    void write(std::optional<std::vector<ConfigItem>> items = std::nullopt) {
        engines.parts().write.start(order(false, std::move(items)));
    }
    QByteArray lastSent() const { return net.udp->sent.isEmpty() ? QByteArray() : net.udp->sent.last().bytes; }
    QByteArray lastPayload() const { return lastSent().mid(kAddressed.size()); }
    void says(const QByteArray& bytes, const QString& from = kModuleIp) {
        net.udp->deliver(bytes, from);
    }
    // The module acknowledges the item it was sent last.
    void acknowledgeLast() {
        says(lastPayload().left(1) + QByteArray::fromHex("01"));
        net.clock.advance(100);
    }
    void acknowledgeItems(int count) {
        for (int i = 0; i < count; ++i)
            acknowledgeLast();
    }
    // "Connect" over TCP, accepted by the module.
    void connectTcp() {
        session().transport = Transport::Tcp;
        engines.parts().channel.connectTcp(kModuleIp);
        net.tcp->accept();
        net.tcp->sent.clear();
    }

    QStringList acknowledged;
    QList<QPair<int, int>> tries; // item number, try
    QList<WriteStop> stops;
    int restarts = 0;
    int verified = 0;
    int unverified = 0;
    QList<bool> saveFailed;
    QStringList cards;
    QList<ConfigBlock> records;
    std::vector<ReadBackDifference> differences;
};

} // namespace

class ConfigRepliesTest : public QObject {
    Q_OBJECT
private slots:
    // A lost frame or a lost acknowledgement: the identical frame goes again
    // every 500 ms within the item's wait, and an answer to any try counts.
    void unansweredItemIsSentAgain() {
        Rig rig;
        rig.write();
        const QByteArray first = rig.lastSent();
        rig.net.clock.advance(499);
        QCOMPARE(rig.net.udp->sent.size(), 1);
        rig.net.clock.advance(1);
        QCOMPARE(rig.net.udp->sent.size(), 2);
        QCOMPARE(rig.lastSent(), first);
        rig.net.clock.advance(500);
        QCOMPARE(rig.tries.last(), (QPair<int, int>{1, 3}));
        rig.acknowledgeLast();
        QCOMPARE(rig.acknowledged, QStringList{u"Keep Alived Enable"_s});
        QCOMPARE(rig.lastPayload().left(1), QByteArray::fromHex("0C"));
        QCOMPARE(rig.tries.last(), (QPair<int, int>{2, 1}));
    }

    // What does not come from the module, or is not the answer awaited, is
    // left alone: it neither acknowledges the item nor moves its wait.
    void straysNeitherAnswerNorMoveTheWait_data() {
        QTest::addColumn<QByteArray>("stray");
        QTest::addColumn<QString>("from");
        QTest::newRow("the acknowledgement, from another host") << QByteArray::fromHex("1101") << u"127.0.0.9"_s;
        QTest::newRow("a later step's acknowledgement") << QByteArray::fromHex("0C01") << kModuleIp;
        QTest::newRow("junk from the module") << QByteArray::fromHex("11") << kModuleIp;
        QTest::newRow("a record of another module") << recordOf(kOther) << u"127.0.0.9"_s;
        QTest::newRow("a search reply") << QByteArray::fromHex("0001A0000000000090") << u"127.0.0.9"_s;
    }
    void straysNeitherAnswerNorMoveTheWait() {
        QFETCH(QByteArray, stray);
        QFETCH(QString, from);
        Rig rig;
        rig.write();
        for (int ms = 0; ms < 2000; ms += 5) { // a flood of 200 a second
            rig.says(stray, from);
            rig.net.clock.advance(5);
        }
        QVERIFY(rig.acknowledged.isEmpty());
        QCOMPARE(rig.stops.size(), 1);
        QCOMPARE(rig.stops[0].cause, WriteStop::Cause::Unanswered);
        QCOMPARE(rig.stops[0].tries, 4);
    }

    // An acknowledgement among a flood of strays is taken as it comes.
    void acknowledgementAmongStraysIsTaken() {
        Rig rig;
        rig.write();
        for (int i = 0; i < 10; ++i) {
            for (int k = 0; k < 5; ++k)
                rig.says(QByteArray::fromHex("FF01"), u"127.0.0.9"_s);
            rig.acknowledgeLast();
        }
        QCOMPARE(rig.acknowledged.size(), 10);
        QCOMPARE(rig.lastSent(), kAddressed + kReadRequest);
        rig.says(recordOf(kOther, written()), u"127.0.0.9"_s); // not this module's
        rig.net.clock.advance(100);
        QCOMPARE(rig.verified, 0);
        rig.says(recordOf(kModule, written()), u"127.0.0.77"_s); // its own, from a new address
        rig.net.clock.advance(100);
        QCOMPARE(rig.verified, 1);
    }

    // Silent for a whole item after answering others: the module may have
    // restarted and lost what it took, so the write begins again, once.
    void silentModuleIsWrittenAgainFromTheFirstItem() {
        Rig rig;
        rig.write();
        rig.acknowledgeItems(3);
        const QByteArray firstItem = rig.net.udp->sent.first().bytes;
        rig.net.clock.advance(2000);
        QCOMPARE(rig.restarts, 1);
        QVERIFY(rig.stops.isEmpty());
        QCOMPARE(rig.lastSent(), firstItem);
        QCOMPARE(rig.tries.last(), (QPair<int, int>{1, 1}));
        rig.acknowledgeItems(3);
        rig.net.clock.advance(2000); // silent again: now it is the error
        QCOMPARE(rig.restarts, 1);
        QCOMPARE(rig.stops.size(), 1);
        QCOMPARE(rig.stops[0].cause, WriteStop::Cause::Unanswered);
        QCOMPARE(rig.stops[0].refused, ConfigItem::PeerIp);
    }

    // Save unacknowledged: the read-back tells whether the module saved.
    void lostSaveIsDecidedByTheReadBack_data() {
        QTest::addColumn<QByteArray>("record"); // empty: no answer
        QTest::addColumn<int>("verified");
        QTest::addColumn<QList<bool>>("failed");
        QTest::newRow("saved") << recordOf(kModule, written()) << 1 << QList<bool>{};
        QTest::newRow("holds other values") << recordOf(kModule, otherPort()) << 0
                                            << QList<bool>{true};
        QTest::newRow("silent") << QByteArray() << 0 << QList<bool>{false};
    }
    void lostSaveIsDecidedByTheReadBack() {
        QFETCH(QByteArray, record);
        QFETCH(int, verified);
        QFETCH(QList<bool>, failed);
        Rig rig;
        rig.write();
        rig.acknowledgeItems(9);
        rig.net.clock.advance(5000);
        QCOMPARE(rig.lastSent(), kAddressed + kReadRequest);
        if (!record.isEmpty()) {
            rig.says(record);
            rig.net.clock.advance(100);
        }
        rig.net.clock.advance(15000);
        QCOMPARE(rig.verified, verified);
        QCOMPARE(rig.saveFailed, failed);
        QCOMPARE(rig.unverified, 0);
    }

    // A module that restarts after Save answers the read-back only later:
    // it is asked every second for up to 15 s.
    void readBackWaitsForARestartingModule() {
        Rig rig;
        rig.write();
        rig.acknowledgeItems(10);
        const qsizetype asked = rig.net.udp->sent.size();
        rig.net.clock.advance(3000);
        QCOMPARE(rig.net.udp->sent.size(), asked + 3);
        QCOMPARE(rig.net.udp->sent.last().host, rig.settings.broadcastAddress); // by MAC
        rig.says(recordOf(kModule, written()));
        rig.net.clock.advance(100);
        QCOMPARE(rig.verified, 1);

        Rig silent;
        silent.write();
        silent.acknowledgeItems(10);
        silent.net.clock.advance(14999);
        QCOMPARE(silent.unverified, 0);
        silent.net.clock.advance(1);
        QCOMPARE(silent.unverified, 1);
    }

    // A write of some items reads the module first, and after Save every
    // field must be what it was or what was written.
    void writeOfSomeItemsChecksEveryField() {
        Rig rig;
        rig.write(std::vector<ConfigItem>{ConfigItem::Port});
        QCOMPARE(rig.lastSent(), kAddressed + kReadRequest);
        sim::ModuleConfig before = written();
        before.port = 4001;
        rig.says(recordOf(kModule, before));
        rig.net.clock.advance(100);
        QCOMPARE(rig.lastPayload(), QByteArray::fromHex("0550C3FFFF"));
        rig.acknowledgeItems(2); // Port, Save
        sim::ModuleConfig after = written();
        after.localIp = {192, 168, 0, 99}; // an item an earlier write left unsaved
        rig.says(recordOf(kModule, after));
        rig.net.clock.advance(100);
        QCOMPARE(rig.verified, 0);
        QCOMPARE(rig.differences.size(), std::size_t(1));
        QCOMPARE(describeDifference(rig.differences[0]),
                 std::string("the module also changed local IP: 192.168.0.18 \u2192 192.168.0.99 "
                             "(an earlier unsaved item)"));
    }

    // Over TCP the link may lead to another module: its record is read
    // first, and nothing is written to a module that is not the one chosen.
    void tcpWriteChecksTheModuleFirst_data() {
        QTest::addColumn<bool>("chosenModule");
        QTest::newRow("the chosen module") << true;
        QTest::newRow("another module") << false;
    }
    void tcpWriteChecksTheModuleFirst() {
        QFETCH(bool, chosenModule);
        Rig rig;
        rig.connectTcp();
        rig.write();
        QCOMPARE(rig.net.tcp->sent, QList<QByteArray>{kReadRequest});
        rig.net.tcp->receive(recordOf(chosenModule ? kModule : kOther));
        rig.net.clock.advance(100);
        if (chosenModule) {
            QVERIFY(rig.stops.isEmpty());
            QCOMPARE(rig.net.tcp->sent.last().left(1), QByteArray::fromHex("11"));
            return;
        }
        QCOMPARE(rig.stops.size(), 1);
        QCOMPARE(rig.stops[0].cause, WriteStop::Cause::WrongModule);
        QCOMPARE(rig.stops[0].found, u"00-90-A0-00-00-07"_s);
        QCOMPARE(rig.stops[0].address, kModuleIp);
        QCOMPARE(rig.net.tcp->sent.size(), 1);
    }

    // A host the TCP sweep found is listed without a MAC: the write goes on
    // the link, and the read-back asks for the module its record named.
    void tcpWriteToAHostWithoutMacIsReadBackByItsRecordsMac() {
        Rig rig;
        rig.targetMac = QString();
        rig.connectTcp();
        rig.write();
        rig.net.tcp->receive(recordOf(kOther));
        rig.net.clock.advance(100);
        for (int i = 0; i < 10; ++i) {
            rig.net.tcp->receive(rig.net.tcp->sent.last().left(1) + QByteArray::fromHex("01"));
            rig.net.clock.advance(100);
        }
        QVERIFY(rig.stops.isEmpty());
        QCOMPARE(rig.lastSent(), QByteArray::fromHex("0190A0000007") + kReadRequest);
        rig.says(recordOf(kOther, written()), u"127.0.0.8"_s);
        rig.net.clock.advance(100);
        QCOMPARE(rig.verified, 1);
    }

    // Over TCP the replies come in any chunking, with cards among them: the
    // cards are shown and answered, the acknowledgements act.
    void tcpRepliesWithCardsInAnyChunking() {
        const QByteArray card = "\x02"
                                "12345678"
                                "\r\n\x03";
        Rig rig;
        rig.connectTcp();
        rig.write();
        rig.net.tcp->receive(recordOf(kModule).left(100));
        rig.net.tcp->receive(card);
        rig.net.tcp->receive(recordOf(kModule).mid(100));
        rig.net.clock.advance(100);
        QCOMPARE(rig.net.tcp->sent.last().left(1), QByteArray::fromHex("11"));
        rig.net.tcp->receive(card + QByteArray::fromHex("11"));
        rig.net.tcp->receive(QByteArray::fromHex("01") + card);
        rig.net.clock.advance(100);
        QCOMPARE(rig.acknowledged, QStringList{u"Keep Alived Enable"_s});
        rig.net.tcp->receive(QByteArray::fromHex("0C00") + QByteArray::fromHex("0C01") + card);
        rig.net.clock.advance(100);
        QCOMPARE(rig.acknowledged.size(), 2);
        QCOMPARE(rig.cards, QStringList(4, u"12345678"_s));
        QVERIFY(rig.stops.isEmpty());
    }

    // "Read Config" over TCP with the reader's cards ahead of the record,
    // whole or cut across chunks: the cards are shown, the record is found
    // where it starts and its values are the module's own, and the traffic
    // log keeps none of its password.
    void tcpRecordAfterCardsInAnyChunking_data() {
        QTest::addColumn<QByteArray>("beforeRequest"); // received before "Read Config"
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("cards");
        const QByteArray shortCard = "\x02"
                                     "12345678"
                                     "\r\n\x03";
        const QByteArray longCard = "\x02"
                                    "1234567890"
                                    "\r\n\x03";
        const QByteArray none;
        QTest::newRow("a card, then the record, in one chunk")
            << none << QList{shortCard + kRecord} << 1;
        QTest::newRow("a card cut in two, then the record")
            << none << QList{shortCard.left(5), shortCard.mid(5) + kRecord} << 1;
        QTest::newRow("a long card cut in two, then the record cut too")
            << none
            << QList{longCard.left(9), longCard.mid(9) + kRecord.left(100), kRecord.mid(100)} << 1;
        QTest::newRow("a card, then the next cut a byte before its end")
            << none << QList{shortCard + longCard.left(13), longCard.mid(13) + kRecord} << 2;
        QTest::newRow("a card cut after its first byte")
            << none << QList{shortCard.left(1), shortCard.mid(1), kRecord} << 1;
        // The card's start came while nothing was asked: it went the reader's way.
        QTest::newRow("a card cut across the request")
            << shortCard + longCard.left(6) << QList{longCard.mid(6) + kRecord} << 2;
        QTest::newRow("a card whole before the request, its rest in no chunk")
            << shortCard << QList{kRecord} << 1;
        // Once the record has begun, no byte of it waits for a card.
        QTest::newRow("the record's last byte in a chunk of its own")
            << none << QList{kRecord.chopped(1), kRecord.right(1)} << 0;
        QTest::newRow("blank pairs, then a card cut in two, then the record")
            << none
            << QList{QByteArray("\x20\x00\x20\x00", 4) + shortCard.left(5),
                     shortCard.mid(5) + kRecord}
            << 1;
    }
    void tcpRecordAfterCardsInAnyChunking() {
        QFETCH(QByteArray, beforeRequest);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, cards);
        Rig rig;
        TrafficRing traffic;
        traffic.listen(rig.net.traffic());
        rig.connectTcp();
        if (!beforeRequest.isEmpty())
            rig.net.tcp->receive(beforeRequest);
        QVERIFY(rig.engines.parts().read.readConfig(rig.target()));
        QCOMPARE(rig.net.tcp->sent, QList<QByteArray>{kReadRequest});
        for (const QByteArray& chunk : chunks)
            rig.net.tcp->receive(chunk);
        rig.net.clock.advance(100);
        QCOMPARE(rig.records.size(), 1);
        const ConfigBlock& read = rig.records[0];
        QCOMPARE(read.portNumber, std::uint16_t(4001));
        QCOMPARE(read.localIp, (std::array<std::uint8_t, 4>{10, 1, 2, 3}));
        QCOMPARE(read.gateway, (std::array<std::uint8_t, 4>{10, 1, 2, 254}));
        QCOMPARE(read.macTail, (std::array<std::uint8_t, 4>{0x2C, 0x3D, 0x4E, 0x5F}));
        QCOMPARE(rig.cards.size(), cards);
        QByteArray logged;
        for (qsizetype i = 0; i < traffic.size(); ++i)
            logged += traffic.at(i).event.bytes;
        QVERIFY(!logged.contains(kSecret.left(4)) && !logged.contains(kSecret.right(4)));
        QCOMPARE(logged.count(QByteArray(16, '*')), 1);
    }
};

QTEST_GUILESS_MAIN(ConfigRepliesTest)
#include "config_replies_test.moc"
