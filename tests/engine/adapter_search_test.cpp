// The search on the PC's adapters on the in-memory net: which adapters it
// picks, what it sends through each, one row per module with the adapter it
// was seen via, configuration through that adapter, and the report that
// answers "why no devices?".
#include "discovery/search_report.h"
#include "engine_rig.h"
#include "engines/engine_parts.h"

#include <QTest>
#include <algorithm>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kReplyA = QByteArray::fromHex("00010A1B2C3D4E5F"); // MAC 5F-0A-1B-2C-3D-4E
const QByteArray kReplyB = QByteArray::fromHex("0001000000000201"); // MAC 01-00-00-00-00-02

Adapter adapter(const QString& name, int index, const QString& address, int prefix,
                const QString& broadcast, bool up = true, bool loopback = false) {
    return {name, index, address, prefix, broadcast, up, loopback};
}

const Adapter kEth1 = adapter(u"eth1"_s, 2, u"10.1.2.3"_s, 24, u"10.1.2.255"_s);
const Adapter kEth2 = adapter(u"eth2"_s, 3, u"10.2.0.1"_s, 16, u"10.2.255.255"_s);
const Adapter kLo = adapter(u"lo"_s, 1, u"127.0.0.1"_s, 8, {}, true, true);
const Adapter kDown = adapter(u"eth3"_s, 4, u"10.3.0.1"_s, 24, u"10.3.0.255"_s, false);

const ByteFrame kReadRequest{0x0A, 0xFF, 0xFF, 0xFF, 0xFF};

struct AdapterRig : EngineRig {
    AdapterRig() {
        net.adapterList = {kLo, kEth1, kDown, kEth2};
        engines.parts().search.setScope({SearchScope::Kind::AllAdapters, {}});
    }
    void search() {
        QVERIFY(engines.parts().search.bindSearchSocket());
        engines.parts().search.openWindow();
        QVERIFY(engines.parts().search.udpsearch());
    }
    QStringList sentTo() const {
        QStringList to;
        for (const SentDatagram& d : net.udp->sent)
            to << u"%1:%2 if%3"_s.arg(d.host).arg(d.port).arg(d.interfaceIndex);
        return to;
    }
};

} // namespace

Q_DECLARE_METATYPE(QList<rmt::Adapter>)

class AdapterSearchTest : public QObject {
    Q_OBJECT
private slots:
    void adaptersSearched_data() {
        QTest::addColumn<QList<Adapter>>("interfaces");
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("up and not loopback, in order")
            << QList<Adapter>{kLo, kEth2, kDown, kEth1} << QStringList{u"eth2"_s, u"eth1"_s};
        QTest::newRow("loopback when it is the only one up")
            << QList<Adapter>{kDown, kLo} << QStringList{u"lo"_s};
        QTest::newRow("nothing up") << QList<Adapter>{kDown} << QStringList{};
    }
    void adaptersSearched() {
        QFETCH(QList<Adapter>, interfaces);
        QFETCH(QStringList, chosen);
        QStringList names;
        for (const Adapter& a : searchAdapters(interfaces))
            names << a.name;
        QCOMPARE(names, chosen);
    }

    void adapterNetwork() {
        QCOMPARE(kEth1.label(), u"eth1 (10.1.2.3/24)"_s);
        QVERIFY(kEth1.holds(u"10.1.2.200"_s));
        QVERIFY(!kEth1.holds(u"10.1.3.2"_s));
        QVERIFY(kEth2.holds(u"10.2.77.9"_s));
        QVERIFY(!kEth2.holds(u"192.168.1.100"_s));
        QVERIFY(!kEth1.holds(u"not an address"_s));
    }

    // Each adapter up gets the request at its broadcast and at
    // 255.255.255.255, both through that interface; loopback and the adapter
    // that is down get nothing, and the configuration that follows is routed.
    void requestGoesThroughEachAdapter() {
        AdapterRig rig;
        rig.search();
        QCOMPARE(rig.sentTo(),
                 (QStringList{u"10.1.2.255:61000 if2"_s, u"255.255.255.255:61000 if2"_s,
                              u"10.2.255.255:61000 if3"_s, u"255.255.255.255:61000 if3"_s}));
        QCOMPARE(rig.net.udp->remoteInterface(), 0);
        const SearchReport& report = rig.engines.parts().search.report();
        QCOMPARE(report.adapters, (QList<Adapter>{kEth1, kEth2}));
        QVERIFY(report.anySent());

        AdapterRig one;
        one.engines.parts().search.setScope({SearchScope::Kind::OneAdapter, u"eth2"_s});
        one.search();
        QCOMPARE(one.sentTo(),
                 (QStringList{u"10.2.255.255:61000 if3"_s, u"255.255.255.255:61000 if3"_s}));
    }

    // Each repeat goes through the adapters of the first request, to the
    // same addresses, though an adapter has come up since; each leaves the
    // route to the configuration again.
    void repeatsGoThroughTheSameAdapters() {
        AdapterRig rig;
        rig.search();
        const QStringList first = rig.sentTo();
        rig.net.adapterList.append(adapter(u"eth4"_s, 5, u"10.4.0.1"_s, 24, u"10.4.0.255"_s));
        rig.net.clock.advance(399);
        QCOMPARE(rig.sentTo(), first);
        rig.net.clock.advance(1);
        QCOMPARE(rig.sentTo(), first + first);
        QCOMPARE(rig.net.udp->remoteInterface(), 0);
        rig.net.clock.advance(400);
        QCOMPARE(rig.sentTo(), first + first + first);
        QCOMPARE(rig.net.udp->remoteInterface(), 0);
        rig.net.clock.advance(400);
        QCOMPARE(rig.sentTo(), first + first + first + first);
        rig.net.clock.advance(2000);
        QCOMPARE(rig.sentTo().size(), 4 * first.size());
        QCOMPARE(rig.engines.parts().search.report().sends.size(), 4 * first.size());
        QCOMPARE(rig.engines.parts().search.report().adapters, (QList<Adapter>{kEth1, kEth2}));
    }

    // Seen twice on one adapter and once on another, a module is one row,
    // with the adapter it was first seen via; every answer keeps the window
    // open; a module outside that adapter's network is marked.
    void moduleListedOnceWithItsAdapter() {
        AdapterRig rig;
        QList<FoundDevice> found;
        connect(&rig.engines.parts().search, &DeviceSearch::deviceFound,
                [&](const FoundDevice& d) { found << d; });
        rig.search();
        rig.net.clock.advance(100);
        QVERIFY(rig.net.udp->deliverVia(kReplyA, u"10.2.0.7"_s, kEth2.index));
        QVERIFY(rig.net.udp->deliverVia(kReplyA, u"10.2.0.7"_s, kEth2.index));
        QVERIFY(rig.net.udp->deliverVia(kReplyB, u"192.168.1.100"_s, kEth2.index));
        rig.net.clock.advance(900);
        QVERIFY(rig.net.udp->deliverVia(kReplyA, u"10.2.0.7"_s, kEth1.index));
        rig.net.clock.advance(999);
        QVERIFY(rig.engines.parts().search.discoveryOpen());
        rig.net.clock.advance(1);
        QVERIFY(!rig.engines.parts().search.discoveryOpen());

        QCOMPARE(found.size(), 2);
        QCOMPARE(rig.session().foundCount, 2);
        QCOMPARE(found[0].ip, u"10.2.0.7"_s);
        QCOMPARE(found[0].mac, u"5F-0A-1B-2C-3D-4E"_s);
        QCOMPARE(found[0].seenVia(), u"seen via eth2 (10.2.0.1/16)"_s);
        QVERIFY(!found[0].otherNetwork);
        QCOMPARE(found[1].row, 1);
        QCOMPARE(found[1].ip, u"192.168.1.100"_s);
        QVERIFY(found[1].otherNetwork);
        QCOMPARE(rig.engines.parts().search.report().replies, 4);
    }

    // Two modules with one MAC at two addresses are two rows; the
    // configuration by that MAC goes through the adapter it was first seen
    // via, also when the first module answers again through another.
    void oneMacAtTwoAddressesKeepsTheFirstAdapter() {
        AdapterRig rig;
        QList<FoundDevice> found;
        connect(&rig.engines.parts().search, &DeviceSearch::deviceFound,
                [&](const FoundDevice& d) { found << d; });
        rig.search();
        QVERIFY(rig.net.udp->deliverVia(kReplyA, u"10.2.0.7"_s, kEth2.index));
        QVERIFY(rig.net.udp->deliverVia(kReplyA, u"10.1.2.9"_s, kEth1.index));
        QVERIFY(rig.net.udp->deliverVia(kReplyA, u"10.2.0.7"_s, kEth1.index));
        rig.net.clock.advance(1500);
        QVERIFY(!rig.engines.parts().search.discoveryOpen());
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0].seenVia(), u"seen via eth2 (10.2.0.1/16)"_s);
        QCOMPARE(found[1].ip, u"10.1.2.9"_s);
        QCOMPARE(found[1].seenVia(), u"seen via eth1 (10.1.2.3/24)"_s);
        QCOMPARE(rig.engines.parts().search.routeVia(found[0].mac), std::optional<Adapter>(kEth2));
    }

    // Read Config and the write go to the module through the adapter it was
    // seen via, by MAC on 255.255.255.255; after a search on one address they
    // go to that address, routed, as before.
    void configurationGoesThroughTheAdapterSeenVia() {
        AdapterRig rig;
        rig.search();
        QVERIFY(rig.net.udp->deliverVia(kReplyB, u"192.168.1.100"_s, kEth2.index));
        rig.net.clock.advance(1500);
        QVERIFY(!rig.engines.parts().search.discoveryOpen());
        rig.engines.parts().channel.setTarget({u"01-00-00-00-00-02"_s});
        QCOMPARE(rig.engines.parts().channel.rebuildMacParts(), TargetStatus::Ready);
        rig.net.udp->sent.clear();
        QCOMPARE(rig.engines.parts().channel.sendConfigPayload(kReadRequest), SendStatus::Sent);
        QCOMPARE(rig.sentTo(), QStringList{u"255.255.255.255:61000 if3"_s});
        QCOMPARE(rig.net.udp->sent[0].bytes, QByteArray::fromHex("01000000000"
                                                                 "20affffffff"));

        EngineRig single; // testSettings(): the one address 127.255.255.255
        QVERIFY(single.engines.parts().search.bindSearchSocket());
        single.engines.parts().search.openWindow();
        QVERIFY(single.engines.parts().search.udpsearch());
        QVERIFY(single.net.udp->deliverVia(kReplyB, u"10.2.0.9"_s, 3));
        QVERIFY(single.net.udp->deliverVia(kReplyB, u"10.2.0.9"_s, 3));
        QCOMPARE(single.session().foundCount, 1); // one address too: a row per MAC and IP
        single.net.clock.advance(1500);
        QVERIFY(!single.engines.parts().search.discoveryOpen());
        single.engines.parts().channel.setTarget({u"01-00-00-00-00-02"_s});
        QCOMPARE(single.engines.parts().channel.rebuildMacParts(), TargetStatus::Ready);
        QCOMPARE(single.engines.parts().channel.sendConfigPayload(kReadRequest), SendStatus::Sent);
        QCOMPARE(single.net.udp->sent.last().host, u"127.255.255.255"_s);
        QCOMPARE(single.net.udp->sent.last().interfaceIndex, 0);
    }

    // A route that a read by MAC found lasts until this host searches
    // again: the new search says where each module is now.
    void notedRouteEndsWithTheNextSearch() {
        AdapterRig rig;
        const QString mac = u"01-00-00-00-00-02"_s;
        rig.engines.parts().noteRoute(mac, kEth1);
        QCOMPARE(rig.engines.parts().routeVia(mac), std::optional<Adapter>(kEth1));
        rig.engines.parts().search.setScope({SearchScope::Kind::Address, u"10.2.255.255"_s});
        QCOMPARE(rig.engines.startSearch(ListUse::Configuration), SearchStart::Started);
        QCOMPARE(rig.engines.parts().routeVia(mac), std::nullopt);
    }

    // The likely causes of an empty search, from what it tried and saw.
    void whyNoDevices_data() {
        QTest::addColumn<QList<Adapter>>("interfaces");
        QTest::addColumn<bool>("portHeld");
        QTest::addColumn<int>("failFrom"); // ms after which no send goes out; -1 every one does
        QTest::addColumn<QList<QByteArray>>("arrivals");
        QTest::addColumn<QList<int>>("causes");
        QTest::addColumn<QStringList>("lines"); // lines the text must hold
        const QList<Adapter> two{kEth1, kEth2};
        QTest::newRow("no adapter up")
            << QList<Adapter>{kDown} << false << -1 << QList<QByteArray>{}
            << QList<int>{int(NoDeviceCause::NoAdapter)}
            << QStringList{
                   u"No adapter was up to search on."_s,
                   u"1. No network adapter of this PC is up: connect a cable or turn the adapter on."_s};
        QTest::newRow("modules silent")
            << two << false << -1 << QList<QByteArray>{} << QList<int>{int(NoDeviceCause::Silent)}
            << QStringList{u"Searched on eth1 (10.1.2.3/24), broadcast 10.1.2.255."_s,
                           u"Searched on eth2 (10.2.0.1/16), broadcast 10.2.255.255."_s,
                           u"Sent the search to 255.255.255.255 through eth2 (10.2.0.1/16)."_s,
                           u"Nothing came in."_s};
        QTest::newRow("only malformed replies")
            << two << false << -1
            << QList<QByteArray>{QByteArray(7, 'x'), QByteArray(10, 'y'), {},
                                 QByteArray(3, 'z'), QByteArray(1, 'a'),  QByteArray(2, 'b')}
            << QList<int>{int(NoDeviceCause::Malformed)}
            << QStringList{
                   u"6 datagrams came in that were no reply: 7 bytes from 10.1.2.66, 10 bytes "
                   u"from 10.1.2.66, 0 bytes from 10.1.2.66, 3 bytes from 10.1.2.66, 1 bytes "
                   u"from 10.1.2.66, 1 more."_s};
        QTest::newRow("port held")
            << two << true << -1 << QList<QByteArray>{} << QList<int>{int(NoDeviceCause::PortHeld)}
            << QStringList{
                   u"UDP port 61001 could not be bound (The bound address is already in use)."_s,
                   u"1. UDP port 61001 is held by another program: close it and search again."_s};
        // Nothing went out: that is the cause to name, never none.
        QTest::newRow("every send failed")
            << two << false << 0 << QList<QByteArray>{} << QList<int>{int(NoDeviceCause::SendFailed)}
            << QStringList{
                   u"Sending the search to 10.1.2.255 through eth1 (10.1.2.3/24) failed: not sent."_s,
                   u"1. The search could not be sent (not sent): check that the adapter has an "
                   u"address and a route for the broadcast, and that no firewall on this PC "
                   u"refuses it."_s};
        // The first request went out: the modules are still the likely cause.
        QTest::newRow("the repeats failed")
            << two << false << 1 << QList<QByteArray>{} << QList<int>{int(NoDeviceCause::Silent)}
            << QStringList{
                   u"Sent the search to 10.1.2.255 through eth1 (10.1.2.3/24)."_s,
                   u"Sending the search again to 10.1.2.255 through eth1 (10.1.2.3/24) at 0.4 s "
                   u"failed: not sent."_s,
                   u"Sending the search again to 255.255.255.255 through eth2 (10.2.0.1/16) "
                   u"at 0.8 s failed: not sent."_s};
        QTest::newRow("the last repeat failed")
            << two << false << 401 << QList<QByteArray>{} << QList<int>{int(NoDeviceCause::Silent)}
            << QStringList{
                   u"Sent the search again at 0.4 s."_s,
                   u"Sending the search again to 10.2.255.255 through eth2 (10.2.0.1/16) at 0.8 s "
                   u"failed: not sent."_s};
    }
    void whyNoDevices() {
        QFETCH(QList<Adapter>, interfaces);
        QFETCH(bool, portHeld);
        QFETCH(int, failFrom);
        QFETCH(QList<QByteArray>, arrivals);
        QFETCH(QList<int>, causes);
        QFETCH(QStringList, lines);
        AdapterRig rig;
        rig.net.adapterList = interfaces;
        rig.net.udp->failBind = portHeld;
        rig.net.udp->failSend = failFrom == 0;
        DeviceSearch& search = rig.engines.parts().search;
        if (search.bindSearchSocket()) {
            search.openWindow();
            QCOMPARE(search.udpsearch(), failFrom != 0);
            for (const QByteArray& bytes : arrivals)
                QVERIFY(rig.net.udp->deliverVia(bytes, u"10.1.2.66"_s, kEth1.index));
            if (failFrom > 0) {
                rig.net.clock.advance(failFrom);
                rig.net.udp->failSend = true;
            }
            rig.net.clock.advance(1500 - std::max(failFrom, 0));
            QVERIFY(!search.discoveryOpen());
        }
        QList<int> seen;
        for (NoDeviceCause c : likelyCauses(search.report()))
            seen << int(c);
        QCOMPARE(seen, causes);
        const QStringList text = describeSearch(search.report());
        QCOMPARE(text.first(), u"No module answered the search."_s);
        for (const QString& line : lines)
            QVERIFY2(text.contains(line), qPrintable(text.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(AdapterSearchTest)
#include "adapter_search_test.moc"
