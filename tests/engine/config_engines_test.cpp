// Reading and writing a module's configuration on the in-memory net, with no
// window: the frames, the step table, the waits and what the engines report.
#include "engine_rig.h"
#include "engines/engine_parts.h"
#include "window_defaults.h"

#include "config/codec.h"
#include "model/config_record.h"

#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QString kMac = u"0A-1B-2C-3D-4E-5F"_s;
const QByteArray kAddressed = QByteArray::fromHex("011B2C3D4E5F");
const QByteArray kReadRequest = QByteArray::fromHex("0AFFFFFFFF");
// The chosen module, as the emulator's model makes its record.
const sim::ModuleIdentity kModule{.mac = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}};


struct ConfigRig : EngineRig {
    ConfigRig() {
        config = windowDefaultInputs();
        targetMac = kMac;
        QObject::connect(&engines.parts().write, &ConfigWrite::stepAcknowledged,
                         [this](const QString& text) { acknowledged << text; });
        QObject::connect(&engines.parts().write, &ConfigWrite::stopped,
                         [this](const WriteStop& why) { stops << why; });
        QObject::connect(&engines.parts().read, &ConfigRead::noAnswer, [this] { ++noAnswers; });
        QObject::connect(&engines.parts().write, &ConfigWrite::saveUnanswered,
                         [this] { ++noAnswers; });
        QObject::connect(&engines.parts().read, &ConfigRead::recordArrived,
                         [this](const ConfigBlock& block) { records << block; });
        QObject::connect(&engines.parts().read, &ConfigRead::verified, [this] { ++verified; });
        QObject::connect(&engines.parts().read, &ConfigRead::readBackDiffers,
                         [this](const std::vector<ReadBackDifference>& d) { differences = d; });
    }
    // The payload of the last datagram, without the module's address.
    QByteArray lastPayload() const {
        const QByteArray frame = net.udp->sent.isEmpty() ? QByteArray() : net.udp->sent.last().bytes;
        return frame.startsWith(kAddressed) ? frame.mid(kAddressed.size()) : QByteArray();
    }
    // The module answers the read request with a record holding `config`.
    void moduleHolds(const sim::ModuleConfig& config) {
        const ByteFrame record = sim::configRecord(config, kModule);
        net.udp->deliver(QByteArray(reinterpret_cast<const char*>(record.data()),
                                    qsizetype(record.size())),
                         u"127.0.0.2"_s);
        net.clock.advance(100);
    }
    // The module acknowledges the last item with its command byte and 01.
    void acknowledgeLast() {
        net.udp->deliver(lastPayload().left(1) + QByteArray::fromHex("01"), u"127.0.0.2"_s);
        net.clock.advance(100);
    }

    QStringList acknowledged;
    QList<WriteStop> stops;
    int noAnswers = 0;
    QList<ConfigBlock> records;
    int verified = 0;
    std::vector<ReadBackDifference> differences;
};

} // namespace

class ConfigEnginesTest : public QObject {
    Q_OBJECT
private slots:
    // Each item goes out when the one before was acknowledged, addressed to
    // the chosen module, and Save ends the write.
    void writeRunsTheStepTable_data() {
        QTest::addColumn<bool>("withIdConfig");
        QTest::addColumn<int>("items");
        QTest::newRow("device setting") << false << 10;
        QTest::newRow("with ID CONFIG") << true << 11;
    }
    void writeRunsTheStepTable() {
        QFETCH(bool, withIdConfig);
        QFETCH(int, items);
        ConfigRig rig;
        rig.engines.parts().write.start(rig.order(withIdConfig));
        for (int i = 0; i < items; ++i)
            rig.acknowledgeLast();
        QCOMPARE(rig.net.udp->sent.size(), items + 1); // and the read-back request
        QCOMPARE(rig.acknowledged.size(), items);
        QCOMPARE(rig.acknowledged.first(),
                 withIdConfig ? u"ID Config success"_s : u"Keep Alived Enable"_s);
        QCOMPARE(rig.acknowledged.last(), u"save configuration  success "_s);
        QCOMPARE(rig.engines.parts().write.configStep(), std::int16_t(-1));
        QVERIFY(rig.stops.isEmpty());
        QCOMPARE(rig.net.udp->sent.last().bytes, kAddressed + kReadRequest);
        rig.moduleHolds(sim::ModuleConfig{});
        QCOMPARE(rig.verified, 1);
        QVERIFY(rig.differences.empty());
        QVERIFY(!rig.engines.parts().timerIP().isActive());
    }

    // The read-back after Save names each item the module holds otherwise.
    void readBackFindsWhatTheModuleSavedOtherwise() {
        ConfigRig rig;
        rig.engines.parts().write.start(rig.order(false));
        for (int i = 0; i < 10; ++i)
            rig.acknowledgeLast();
        sim::ModuleConfig saved;
        saved.port = 50001;
        saved.gateway = {192, 168, 0, 254};
        rig.moduleHolds(saved);
        QCOMPARE(rig.verified, 0);
        QStringList described;
        for (const ReadBackDifference& d : rig.differences)
            described << QString::fromStdString(describeDifference(d));
        QCOMPARE(described, (QStringList{u"Gateway: written 192.168.0.1, read 192.168.0.254"_s,
                                         u"Port: written 50000, read 50001"_s}));
        // The record is remembered as the module's last known configuration.
        QCOMPARE(rig.engines.parts().read.lastRecord(kMac)->portNumber, std::uint16_t(50001));
    }

    // An item waits 2 s for its acknowledgement, Save 5 s, its frame sent
    // again every 500 ms meanwhile; then the communication error, and no
    // other item goes out (after Save, only the read-back's requests).
    void unansweredItemEndsAfterItsWait_data() {
        QTest::addColumn<int>("acknowledgedFirst");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("first item") << 0 << 2000;
        QTest::newRow("save") << 9 << 5000;
    }
    void unansweredItemEndsAfterItsWait() {
        QFETCH(int, acknowledgedFirst);
        QFETCH(int, waitMs);
        ConfigRig rig;
        rig.engines.parts().write.start(rig.order(false));
        for (int i = 0; i < acknowledgedFirst; ++i)
            rig.acknowledgeLast();
        const qsizetype sent = rig.net.udp->sent.size();
        const QByteArray item = rig.net.udp->sent.last().bytes;
        rig.net.clock.advance(waitMs - 1);
        QCOMPARE(rig.noAnswers + rig.stops.size(), 0);
        rig.net.clock.advance(1);
        QCOMPARE(rig.noAnswers + rig.stops.size(), 1);
        const int tries = waitMs / 500;
        rig.net.clock.advance(20000);
        const QList<SentDatagram> after = rig.net.udp->sent.mid(sent);
        for (qsizetype i = 0; i < after.size(); ++i)
            QCOMPARE(after[i].bytes, i < tries - 1 ? item : kAddressed + kReadRequest);
        QCOMPARE(after.size() >= tries - 1, true);
    }

    // A refusal is said at once, but the item's wait goes on: the module may
    // still take it; only when it does not is the write stopped as refused.
    void refusalWaitsForTheEndOfTheStep_data() {
        QTest::addColumn<bool>("takenLater");
        QTest::newRow("taken 300 ms later") << true;
        QTest::newRow("refused only") << false;
    }
    void refusalWaitsForTheEndOfTheStep() {
        QFETCH(bool, takenLater);
        ConfigRig rig;
        QList<ConfigItem> refused;
        QObject::connect(&rig.engines.parts().write, &ConfigWrite::itemRefused,
                         [&](ConfigItem item) { refused << item; });
        rig.engines.parts().write.start(rig.order(false));
        rig.net.udp->deliver(QByteArray::fromHex("1100"), u"127.0.0.2"_s);
        rig.net.clock.advance(300);
        QCOMPARE(refused, QList<ConfigItem>{ConfigItem::KeepAlive});
        QVERIFY(rig.stops.isEmpty());
        if (takenLater) {
            rig.net.udp->deliver(QByteArray::fromHex("1101"), u"127.0.0.2"_s);
            rig.net.clock.advance(100);
            QCOMPARE(rig.acknowledged, QStringList{u"Keep Alived Enable"_s});
            QCOMPARE(rig.lastPayload().left(1), QByteArray::fromHex("0C"));
            return;
        }
        rig.net.clock.advance(1699);
        QVERIFY(rig.stops.isEmpty());
        rig.net.clock.advance(1);
        QCOMPARE(rig.stops.size(), 1);
        QCOMPARE(rig.stops[0].cause, WriteStop::Cause::Refused);
        QCOMPARE(rig.stops[0].refused, ConfigItem::KeepAlive);
        QVERIFY(rig.acknowledged.isEmpty());
        QCOMPARE(rig.noAnswers, 0);
    }

    // Nothing goes out when an input, the target or the link is not usable.
    void writeStopsBeforeSending() {
        ConfigRig rig;
        rig.config.port = "70000";
        rig.engines.parts().write.start(rig.order(false));
        QCOMPARE(rig.stops.size(), 1);
        QCOMPARE(rig.stops[0].cause, WriteStop::Cause::BadInput);
        QCOMPARE(QString::fromStdString(rig.stops[0].fault->field), u"Port"_s);

        rig.config = windowDefaultInputs();
        rig.targetMac.reset();
        rig.engines.parts().write.start(rig.order(false));
        QCOMPARE(rig.stops.size(), 2);
        QCOMPARE(rig.stops[1].cause, WriteStop::Cause::BadTarget);
        QCOMPARE(rig.stops[1].target, TargetStatus::NoDevice);

        rig.session().transport = Transport::Tcp; // and no "Connect" has opened the link
        rig.engines.parts().write.start(rig.order(false));
        QCOMPARE(rig.stops.size(), 3);
        QCOMPARE(rig.stops[2].cause, WriteStop::Cause::NotSent);
        QCOMPARE(rig.stops[2].send, SendStatus::NotConnected);
        QVERIFY(rig.net.udp->sent.isEmpty());
        QVERIFY(rig.net.tcp->sent.isEmpty());
    }

    // The record is decoded to its fields; no record within 50 s is the
    // communication error.
    void readDecodesTheRecordOrTimesOut() {
        ConfigRig rig;
        QVERIFY(rig.engines.parts().read.readConfig(rig.target()));
        QCOMPARE(rig.net.udp->sent.last().bytes, kAddressed + kReadRequest);
        sim::ModuleIdentity module = kModule;
        const ByteFrame record = sim::configRecord(sim::defaultConfig(module), module);
        rig.net.udp->deliver(QByteArray(reinterpret_cast<const char*>(record.data()),
                                        qsizetype(record.size())),
                             u"127.0.0.2"_s);
        rig.net.clock.advance(100);
        QCOMPARE(rig.records.size(), 1);
        QCOMPARE(rig.records[0].localIp, (std::array<std::uint8_t, 4>{127, 0, 0, 2}));
        QCOMPARE(rig.records[0].portNumber, std::uint16_t(50000));
        QVERIFY(rig.engines.parts().read.configText().contains(u"LocalIP:127.0.0.2"_s));

        QVERIFY(rig.engines.parts().read.readConfig(rig.target()));
        rig.net.clock.advance(49999);
        QCOMPARE(rig.noAnswers, 0);
        rig.net.clock.advance(1);
        QCOMPARE(rig.noAnswers, 1);
        QCOMPARE(rig.records.size(), 1);
    }
};

QTEST_GUILESS_MAIN(ConfigEnginesTest)
#include "config_engines_test.moc"
