// Asking by MAC for the modules a search did not list, on the in-memory net
// with the manual clock: the read request to each MAC on every broadcast of
// the search's scope every 500 ms for 3 s, and only a record that carries a
// MAC asked for giving its module's address.
#include "engine_rig.h"
#include "engines/engine_host.h"
#include "engines/engine_parts.h"
#include "engines/module_locate.h"

#include "model/config_record.h"

#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QString kMacA = u"0A-1B-2C-3D-4E-5F"_s;
const QString kMacB = u"00-90-A0-00-00-02"_s;
const sim::ModuleIdentity kModuleB{.mac = {0x00, 0x90, 0xA0, 0x00, 0x00, 0x02}};
const sim::ModuleIdentity kStranger{.mac = {0x00, 0x90, 0xA0, 0x00, 0x00, 0x09}};
// The read request addressed to each MAC: 01, the MAC's last five bytes, 0A FF FF FF FF.
const QByteArray kAskA = QByteArray::fromHex("011B2C3D4E5F0AFFFFFFFF");
const QByteArray kAskB = QByteArray::fromHex("0190A00000020AFFFFFFFF");

QByteArray recordOf(const sim::ModuleIdentity& module) {
    const ByteFrame record = sim::configRecord(sim::defaultConfig(module), module);
    return QByteArray(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
}

struct LocateRig : EngineRig {
    ModuleLocate locate{engines, packedMacs({kMacA, kMacB})};
    QList<FoundDevice> located;
    int finished = 0;
    LocateRig() {
        QObject::connect(&locate, &ModuleLocate::located,
                         [this](const FoundDevice& device) { located << device; });
        QObject::connect(&locate, &ModuleLocate::finished, [this] { ++finished; });
    }
    void start() {
        QVERIFY(engines.parts().search.bindSearchSocket());
        locate.start();
    }
    // Each datagram as "host:port if<index>: bytes".
    QStringList sent() const {
        QStringList to;
        for (const SentDatagram& d : net.udp->sent)
            to << u"%1:%2 if%3: %4"_s.arg(d.host)
                      .arg(d.port)
                      .arg(d.interfaceIndex)
                      .arg(QString::fromLatin1(d.bytes.toHex()));
        return to;
    }
};

// A request to the modules' port (the test settings' 61000).
QString line(const QString& host, int index, const QByteArray& bytes) {
    return u"%1:61000 if%2: %3"_s.arg(host).arg(index).arg(QString::fromLatin1(bytes.toHex()));
}

} // namespace

class ModuleLocateTest : public QObject {
    Q_OBJECT
private slots:
    // Nobody answers: six rounds at 0, 0.5 … 2.5 s to the search's one
    // address, each asking both MACs, and the end at 3 s, not before.
    void asksEveryHalfSecondForThreeSeconds() {
        LocateRig rig;
        rig.start();
        const QStringList round{line(u"127.255.255.255"_s, 0, kAskA),
                                line(u"127.255.255.255"_s, 0, kAskB)};
        QCOMPARE(rig.sent(), round);
        for (int k = 2; k <= 6; ++k) {
            rig.net.clock.advance(499);
            QCOMPARE(rig.sent().size(), 2 * (k - 1));
            rig.net.clock.advance(1);
            QCOMPARE(rig.sent().size(), 2 * k);
            QCOMPARE(rig.sent().mid(2 * (k - 1)), round);
        }
        rig.net.clock.advance(499);
        QCOMPARE(rig.finished, 0);
        rig.net.clock.advance(1);
        QCOMPARE(rig.finished, 1);
        QVERIFY(rig.locate.isFinished());
        QVERIFY(rig.located.isEmpty());
        rig.net.clock.advance(5000);
        QCOMPARE(rig.sent().size(), 12);
        QCOMPARE(rig.finished, 1);
    }

    // Only a whole record carrying a MAC asked for counts; its sender is
    // the module's address, the MAC is asked no more, and the asking ends
    // as soon as every MAC has answered.
    void recordOfTheMacGivesItsAddress() {
        LocateRig rig;
        rig.start();
        rig.net.clock.advance(200);
        rig.net.udp->deliver(recordOf(kStranger), u"127.0.0.9"_s);
        rig.net.udp->deliver(recordOf(kModuleB).left(20), u"127.0.0.3"_s);
        rig.net.udp->deliver(QByteArray::fromHex("0001009000A00002"), u"127.0.0.3"_s);
        QVERIFY(rig.located.isEmpty());
        rig.net.udp->deliver(recordOf(kModuleB), u"127.0.0.3"_s);
        QCOMPARE(rig.located.size(), 1);
        QCOMPARE(rig.located[0].mac, kMacB);
        QCOMPARE(rig.located[0].ip, u"127.0.0.3"_s);
        rig.net.udp->deliver(recordOf(kModuleB), u"127.0.0.3"_s); // asked twice, told once
        QCOMPARE(rig.located.size(), 1);
        rig.net.clock.advance(300);
        QCOMPARE(rig.sent().mid(2), QStringList{line(u"127.255.255.255"_s, 0, kAskA)});
        QCOMPARE(rig.finished, 0);

        const sim::ModuleIdentity moduleA{.mac = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}};
        rig.net.udp->deliver(recordOf(moduleA), u"127.0.0.2"_s);
        QCOMPARE(rig.finished, 1);
        QCOMPARE(rig.locate.found().size(), std::size_t(2));
        QCOMPARE(rig.locate.found()[1].ip, u"127.0.0.2"_s);
        rig.net.clock.advance(3000);
        QCOMPARE(rig.sent().size(), 3);
    }

    // After a search on adapters each adapter is asked, at its broadcast and
    // at the limited broadcast through it; the answer tells the adapter it
    // came in on.
    void asksOnEveryAdapterTheSearchUsed() {
        LocateRig rig;
        const Adapter eth1{u"eth1"_s, 2, u"10.1.2.3"_s, 24, u"10.1.2.255"_s};
        const Adapter eth2{u"eth2"_s, 3, u"10.2.0.1"_s, 16, u"10.2.255.255"_s};
        rig.net.adapterList = {eth1, eth2};
        rig.engines.parts().search.setScope({SearchScope::Kind::OneAdapter, u"eth2"_s});
        QVERIFY(rig.engines.parts().search.bindSearchSocket());
        rig.engines.parts().search.openWindow();
        QVERIFY(rig.engines.parts().search.udpsearch());
        rig.net.clock.advance(1500); // the window ends with nobody found
        QVERIFY(!rig.engines.searchOpen());
        rig.net.udp->sent.clear();
        rig.locate.start();
        QCOMPARE(rig.sent(),
                 (QStringList{line(u"10.2.255.255"_s, 3, kAskA), line(u"10.2.255.255"_s, 3, kAskB),
                              line(u"255.255.255.255"_s, 3, kAskA),
                              line(u"255.255.255.255"_s, 3, kAskB)}));
        rig.net.udp->deliverVia(recordOf(kModuleB), u"192.168.0.7"_s, 3);
        QCOMPARE(rig.located.size(), 1);
        QVERIFY(rig.located[0].via.has_value());
        QCOMPARE(rig.located[0].via->name, u"eth2"_s);
        QVERIFY(rig.located[0].otherNetwork);
    }

    // A module located after a search on adapters is configured through the
    // adapter it answered on, by these engines and by a batch lane's that
    // follow them; after a search on one address its frames go there as
    // before, by no adapter.
    void locatedModuleIsConfiguredThroughItsAdapter_data() {
        QTest::addColumn<bool>("onAdapters");
        QTest::newRow("on adapters") << true;
        QTest::newRow("on one address") << false;
    }
    void locatedModuleIsConfiguredThroughItsAdapter() {
        QFETCH(bool, onAdapters);
        LocateRig rig;
        const Adapter eth2{u"eth2"_s, 3, u"10.2.0.1"_s, 16, u"10.2.255.255"_s};
        rig.net.adapterList = {eth2};
        rig.engines.parts().search.setScope(
            onAdapters ? SearchScope{SearchScope::Kind::AllAdapters, {}}
                       : SearchScope{SearchScope::Kind::Address, u"10.2.255.255"_s});
        rig.start();
        rig.net.udp->deliverVia(recordOf(kModuleB), u"10.2.0.7"_s, 3);
        QCOMPARE(rig.located.size(), 1);
        EngineHost lane(rig.net, rig.settings);
        lane.engines().parts().followRoutesOf(rig.engines.parts());
        lane.skipSettle();
        for (EngineParts* parts : {&rig.engines.parts(), &lane.engines().parts()}) {
            const std::optional<Adapter> via = parts->routeVia(kMacB);
            QCOMPARE(via.has_value(), onAdapters);
            if (via)
                QCOMPARE(via->index, 3);
            QVERIFY(!parts->routeVia(kMacA)); // never answered
        }
        // The lane's read of the module leaves through eth2 on the adapters.
        QVERIFY(lane.engines().bindReplyPort());
        QPointer<FakeUdpPort> port = rig.net.udpPorts.last();
        QVERIFY(lane.engines().readConfig({kMacB, u"10.2.0.7"_s}));
        QVERIFY(port && !port->sent.isEmpty());
        QCOMPARE(port->sent.last().interfaceIndex, onAdapters ? 3 : 0);
    }

    // Nothing to ask for: it ends at once and sends nothing.
    void nothingToAsk() {
        EngineRig rig;
        ModuleLocate locate(rig.engines, {});
        int finished = 0;
        QObject::connect(&locate, &ModuleLocate::finished, [&] { ++finished; });
        locate.start();
        QCOMPARE(finished, 1);
        QVERIFY(rig.net.udp->sent.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ModuleLocateTest)
#include "module_locate_test.moc"
