// The device search and the TCP sweep on the in-memory net, with no window:
// what they send, when their windows end and what they report.
#include "engine_rig.h"
#include "engines/engine_parts.h"

#include <QTest>
#include <algorithm>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kReply = QByteArray::fromHex("00010A1B2C3D4E5F"); // MAC 5F-0A-1B-2C-3D-4E

struct SearchLog {
    explicit SearchLog(DeviceSearch& search) {
        QObject::connect(&search, &DeviceSearch::deviceFound,
                         [this](const FoundDevice& d) { found << u"%1 %2 %3"_s.arg(d.row).arg(d.ip, d.mac); });
        QObject::connect(&search, &DeviceSearch::windowEnded, [this](int n) { ended << n; });
    }
    QStringList found;
    QList<int> ended;
};

struct SweepLog {
    explicit SweepLog(AddressSweep& sweep) {
        QObject::connect(&sweep, &AddressSweep::hostFound, [this](int host, const QString& a) {
            found << u"%1 %2"_s.arg(host).arg(a);
        });
        QObject::connect(&sweep, &AddressSweep::progressed,
                         [this](const SweepProgress& p) { progress << p; });
        QObject::connect(&sweep, &AddressSweep::completed, [this](int n, qint64 ms) {
            ends << u"completed: %1 found in %2 ms"_s.arg(n).arg(ms);
        });
        QObject::connect(&sweep, &AddressSweep::stopped, [this](const QString& at, int n) {
            ends << u"stopped at %1, %2 found"_s.arg(at).arg(n);
        });
        QObject::connect(&sweep, &AddressSweep::refused,
                         [this](const QString& p) { ends << u"refused: "_s + p; });
    }
    QStringList found, ends;
    QList<SweepProgress> progress;
};

const QByteArray kOtherReply = QByteArray::fromHex("0001000000000201"); // MAC 01-00-00-00-00-02

// When each datagram went out, on the manual clock.
struct SendTimes {
    explicit SendTimes(FakeNetServices& net) {
        QObject::connect(&net.traffic(), &TrafficTap::observed,
                         [this, &net](const TrafficEvent& e) {
                             if (e.direction == TrafficEvent::Direction::Sent)
                                 at << net.clock.now();
                         });
    }
    QList<qint64> at;
};

// A discovery reply with a MAC of its own for each n.
QByteArray numberedReply(int n) {
    return QByteArray::fromHex("0001" + QByteArray::number(n).rightJustified(12, '0'));
}

void startSearch(DeviceSearch& search) {
    QVERIFY(search.bindSearchSocket());
    search.openWindow();
    QVERIFY(search.udpsearch());
}

QStringList probesTo(int from, int to) {
    QStringList out;
    for (int host = from; host <= to; ++host)
        out << u"10.0.0.%1:51000"_s.arg(host);
    return out;
}

bool everyProbeClosed(const FakeNetServices& net) {
    return std::all_of(net.probes.begin(), net.probes.end(),
                       [](FakeTcpLink* p) { return p->state() == FakeTcpLink::State::Closed; });
}

void startSweep(AddressSweep& sweep) {
    QVERIFY(sweep.toggle().isEmpty());
    sweep.search();
}

} // namespace

class SearchEnginesTest : public QObject {
    Q_OBJECT
private slots:
    // 1.5 s for a first reply, then 1 s after each; rows in arrival order;
    // a datagram that is no reply lists nothing and keeps the window as it is.
    void searchWindowListsEachReply() {
        EngineRig rig;
        DeviceSearch& search = rig.engines.parts().search;
        SearchLog log(search);
        QVERIFY(search.bindSearchSocket());
        search.openWindow();
        QVERIFY(search.udpsearch());
        QCOMPARE(rig.net.udp->sent.size(), 1);
        QCOMPARE(rig.net.udp->sent[0].host, u"127.255.255.255"_s);
        QCOMPARE(rig.net.udp->sent[0].port, quint16(61000));
        QCOMPARE(rig.net.udp->sent[0].bytes, QByteArray(1, '\0'));

        rig.net.clock.advance(1400);
        QVERIFY(rig.net.udp->deliver(kReply, u"10.0.0.7"_s));
        rig.net.clock.advance(900);
        QVERIFY(rig.net.udp->deliver(QByteArray::fromHex("0001"), u"10.0.0.8"_s));
        rig.net.clock.advance(50);
        QVERIFY(rig.net.udp->deliver(QByteArray::fromHex("00010A1B2C3D4E60"), u"10.0.0.8"_s));
        rig.net.clock.advance(999);
        QVERIFY(search.discoveryOpen());
        QVERIFY(log.ended.isEmpty());
        rig.net.clock.advance(1);
        QVERIFY(!search.discoveryOpen());
        QCOMPARE(log.found, (QStringList{u"0 10.0.0.7 5F-0A-1B-2C-3D-4E"_s,
                                         u"1 10.0.0.8 60-0A-1B-2C-3D-4E"_s}));
        QCOMPARE(log.ended, QList<int>{2});
        QVERIFY(!rig.net.udp->isBound());
    }

    void searchWindowWithoutReplyEndsAtFirstWait() {
        EngineRig rig;
        SearchLog log(rig.engines.parts().search);
        rig.engines.parts().search.openWindow();
        rig.net.clock.advance(1499);
        QVERIFY(log.ended.isEmpty());
        rig.net.clock.advance(1);
        QCOMPARE(log.ended, QList<int>{0});
        QCOMPARE(rig.engines.parts().timerUDP().interval(), kRestingIntervalMs);
    }

    // The request goes out four times within the wait for a first reply,
    // at the times of the settings, each time as the first.
    void requestGoesOutFourTimes_data() {
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("third");
        QTest::addColumn<int>("fourth");
        QTest::addColumn<QList<qint64>>("sentAt");
        QTest::newRow("the module's times")
            << 400 << 800 << 1200 << QList<qint64>{0, 400, 800, 1200};
        QTest::newRow("shortened") << 100 << 350 << 600 << QList<qint64>{0, 100, 350, 600};
    }
    void requestGoesOutFourTimes() {
        QFETCH(int, second);
        QFETCH(int, third);
        QFETCH(int, fourth);
        QFETCH(QList<qint64>, sentAt);
        EngineRig rig;
        rig.settings.times.secondRequest = second;
        rig.settings.times.thirdRequest = third;
        rig.settings.times.fourthRequest = fourth;
        SendTimes sends(rig.net);
        startSearch(rig.engines.parts().search);
        rig.net.clock.advance(5000);
        QVERIFY(!rig.engines.parts().search.discoveryOpen());
        QCOMPARE(sends.at, sentAt);
        for (const SentDatagram& d : rig.net.udp->sent) {
            QCOMPARE(d.host, u"127.255.255.255"_s);
            QCOMPARE(d.port, quint16(61000));
            QCOMPARE(d.bytes, QByteArray(1, '\0'));
            QCOMPARE(d.interfaceIndex, 0);
        }
        QCOMPARE(rig.engines.parts().search.report().sends.size(), 4);
        QCOMPARE(rig.engines.parts().search.report().sends.last().atMs, fourth);
    }

    // A search for a file's MACs ends 200 ms after the last of them
    // answered, a second module on one of those MACs still listed; what
    // answers after that moves the end no more. Without every MAC, or with
    // none named, the window runs as always.
    void searchForAFileEndsAfterItsLastMac_data() {
        QTest::addColumn<QStringList>("awaited");
        QTest::addColumn<QList<int>>("replies"); // at ms, the MAC's last byte, the host
        QTest::addColumn<qint64>("endsAt");
        QTest::addColumn<int>("listed");
        const QStringList two{u"01-0A-1B-2C-3D-4E"_s, u"02-0a-1b-2c-3d-4e"_s};
        QTest::newRow("both answer") << two << QList<int>{100, 1, 2, 300, 2, 3} << qint64(500) << 2;
        QTest::newRow("a second module on a MAC, then repeats")
            << two << QList<int>{100, 1, 2, 300, 2, 3, 450, 2, 4, 480, 1, 2, 498, 3, 5}
            << qint64(500) << 4;
        QTest::newRow("one MAC silent")
            << two << QList<int>{100, 1, 2, 300, 3, 3} << qint64(1500) << 2;
        QTest::newRow("none named")
            << QStringList{} << QList<int>{100, 1, 2, 900, 2, 3} << qint64(1900) << 2;
    }
    void searchForAFileEndsAfterItsLastMac() {
        QFETCH(QStringList, awaited);
        QFETCH(QList<int>, replies);
        QFETCH(qint64, endsAt);
        QFETCH(int, listed);
        EngineRig rig;
        QList<qint64> endedAt;
        int found = 0;
        QObject::connect(&rig.engines, &Engines::searchEnded,
                         [&](int) { endedAt << rig.net.clock.now(); });
        QObject::connect(&rig.engines, &Engines::deviceFound, [&] { ++found; });
        QCOMPARE(rig.engines.startSearch(ListUse::Configuration, std::nullopt, packedMacs(awaited)),
                 SearchStart::Started);
        for (qsizetype r = 0; r < replies.size(); r += 3) {
            rig.net.clock.advance(replies[r] - rig.net.clock.now());
            QByteArray reply = QByteArray::fromHex("00010A1B2C3D4E");
            reply.append(char(replies[r + 1]));
            rig.net.udp->deliver(reply, u"10.0.0.%1"_s.arg(replies[r + 2]));
        }
        rig.net.clock.advance(endsAt - 1 - rig.net.clock.now());
        QVERIFY(endedAt.isEmpty());
        rig.net.clock.advance(6000);
        QCOMPARE(endedAt, QList<qint64>{endsAt});
        QCOMPARE(found, listed);
    }

    // A reply read when nothing is left of the window (here no wait after
    // the last MAC at all) ends it there and then: a timer set to 0 would
    // halt, and the search would never end.
    void searchEndsWhenNoWaitIsLeft() {
        EngineRig rig;
        rig.settings.times.afterAwaited = 0;
        QList<qint64> endedAt;
        QObject::connect(&rig.engines, &Engines::searchEnded,
                         [&](int) { endedAt << rig.net.clock.now(); });
        QCOMPARE(rig.engines.startSearch(ListUse::Configuration, std::nullopt,
                                         packedMacs({u"01-0A-1B-2C-3D-4E"_s})),
                 SearchStart::Started);
        rig.net.clock.advance(100);
        rig.net.udp->deliver(QByteArray::fromHex("00010A1B2C3D4E01"), u"10.0.0.2"_s);
        rig.net.clock.advance(6000);
        QCOMPARE(endedAt, QList<qint64>{100});
    }

    // A new search, abandon(), shutDown(), a socket closed in the window
    // (as choosing a reader closes it) and the window's end stop the repeats.
    void repeatsStop_data() {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<int>("at");
        QTest::addColumn<QList<qint64>>("sentAt");
        QTest::newRow("abandoned") << u"abandon"_s << 200 << QList<qint64>{0};
        QTest::newRow("a new search")
            << u"search"_s << 600 << QList<qint64>{0, 400, 600, 1000, 1400, 1800};
        QTest::newRow("shut down") << u"shutDown"_s << 500 << QList<qint64>{0, 400};
        QTest::newRow("socket closed") << u"close"_s << 500 << QList<qint64>{0, 400};
        QTest::newRow("window ended") << u"window"_s << 600 << QList<qint64>{0, 400};
    }
    void repeatsStop() {
        QFETCH(QString, stop);
        QFETCH(int, at);
        QFETCH(QList<qint64>, sentAt);
        EngineRig rig;
        if (stop == u"window"_s)
            rig.settings.times.firstReplyWait = at;
        DeviceSearch& search = rig.engines.parts().search;
        SendTimes sends(rig.net);
        startSearch(search);
        rig.net.clock.advance(at);
        if (stop == u"abandon"_s)
            search.abandon();
        else if (stop == u"search"_s)
            startSearch(search);
        else if (stop == u"shutDown"_s)
            rig.engines.shutDown();
        else if (stop == u"close"_s)
            search.closeSocket();
        rig.net.clock.advance(5000);
        QCOMPARE(sends.at, sentAt);
        QVERIFY(!rig.engines.parts().timerSearch().isActive());
        QVERIFY(!rig.net.udp->isBound());
    }

    // The window closes at the later of 1.5 s after the request and 1 s
    // after the last reply; a module answering again keeps it open as any
    // reply does.
    void windowCloses_data() {
        QTest::addColumn<QList<int>>("repliesAt");
        QTest::addColumn<int>("closesAt");
        QTest::newRow("one reply at 0.2 s") << QList<int>{200} << 1500;
        QTest::newRow("one reply at 1.2 s") << QList<int>{1200} << 2200;
        QTest::newRow("one reply at 0.6 s") << QList<int>{600} << 1600;
        QTest::newRow("a module answering each request") << QList<int>{50, 450, 850} << 1850;
        QTest::newRow("a late answer after prompt ones") << QList<int>{10, 410, 810, 1200} << 2200;
    }
    void windowCloses() {
        QFETCH(QList<int>, repliesAt);
        QFETCH(int, closesAt);
        EngineRig rig;
        DeviceSearch& search = rig.engines.parts().search;
        SearchLog log(search);
        startSearch(search);
        for (int at : repliesAt) {
            rig.net.clock.advance(at - rig.net.clock.now());
            QVERIFY(rig.net.udp->deliver(kReply, u"10.0.0.7"_s));
        }
        rig.net.clock.advance(closesAt - 1 - rig.net.clock.now());
        QVERIFY(search.discoveryOpen());
        rig.net.clock.advance(1);
        QVERIFY(!search.discoveryOpen());
        QCOMPARE(log.ended, QList<int>{1});
        QCOMPARE(log.found, QStringList{u"0 10.0.0.7 5F-0A-1B-2C-3D-4E"_s});
    }

    // A run's search (NewRows): a reply that repeats a listed row moves the
    // end no more, a new row keeps the window open 1 s as any reply does
    // under the main window's rule, and the window lasts at least 1.5 s and
    // until 200 ms after the last request (here shortened past 1.5 s).
    // Rows of the main window's rule beside them, as it stays.
    void windowClosesOnNewRows_data() {
        QTest::addColumn<bool>("newRows");
        QTest::addColumn<int>("fourthRequest");
        QTest::addColumn<QList<int>>("replies"); // at ms, the MAC's last byte
        QTest::addColumn<int>("closesAt");
        QTest::addColumn<int>("listed");
        const QList<int> crowd{10, 1, 12, 2, 410, 1, 412, 2, 810, 1, 812, 2, 1210, 1, 1212, 2};
        QTest::newRow("two modules answering every request") << true << 1200 << crowd << 1500 << 2;
        QTest::newRow("the same, the main window's rule") << false << 1200 << crowd << 2212 << 2;
        QTest::newRow("a module alone, heard only the last request")
            << true << 1200 << QList<int>{1250, 1} << 2250 << 1;
        QTest::newRow("a new row among repeats of the last request")
            << true << 1200 << QList<int>{10, 1, 1210, 1, 1230, 2} << 2230 << 2;
        QTest::newRow("one reply at 0.6 s") << true << 1200 << QList<int>{600, 1} << 1600 << 1;
        QTest::newRow("no reply") << true << 1200 << QList<int>{} << 1500 << 0;
        QTest::newRow("a late last request keeps its grace")
            << true << 1400 << QList<int>{10, 1, 1410, 1} << 1600 << 1;
        QTest::newRow("a late last request, the main window's rule")
            << false << 1400 << QList<int>{10, 1} << 1500 << 1;
        QList<int> stream; // a new module every 900 ms, each answering once
        for (int at = 100, k = 1; at < 5000; at += 900, ++k)
            stream << at << k;
        QTest::newRow("new rows up to the longest wait") << true << 1200 << stream << 5000 << 6;
    }
    void windowClosesOnNewRows() {
        QFETCH(bool, newRows);
        QFETCH(int, fourthRequest);
        QFETCH(QList<int>, replies);
        QFETCH(int, closesAt);
        QFETCH(int, listed);
        EngineRig rig;
        rig.settings.times.fourthRequest = fourthRequest;
        QList<qint64> endedAt;
        int found = 0;
        QObject::connect(&rig.engines, &Engines::searchEnded,
                         [&](int) { endedAt << rig.net.clock.now(); });
        QObject::connect(&rig.engines, &Engines::deviceFound, [&] { ++found; });
        QCOMPARE(
            rig.engines.startSearch(ListUse::Configuration, std::nullopt, {},
                                    newRows ? SearchWindow::NewRows : SearchWindow::EveryReply),
            SearchStart::Started);
        for (qsizetype r = 0; r < replies.size(); r += 2) {
            rig.net.clock.advance(replies[r] - rig.net.clock.now());
            rig.net.udp->deliver(numberedReply(replies[r + 1]), u"10.0.0.%1"_s.arg(replies[r + 1]));
        }
        rig.net.clock.advance(closesAt - 1 - rig.net.clock.now());
        QVERIFY(endedAt.isEmpty());
        rig.net.clock.advance(6000);
        QCOMPARE(endedAt, QList<qint64>{closesAt});
        QCOMPARE(found, listed);
        // A run asks five times in even steps up to the last request.
        QList<int> sentAt;
        for (const SearchReport::Send& send : rig.engines.parts().search.report().sends)
            sentAt << send.atMs;
        const int step = fourthRequest / 4;
        const QList<int> wanted = newRows ? QList<int>{0, step, 2 * step, 3 * step, fourthRequest}
                                          : QList<int>{0, 400, 800, fourthRequest};
        QCOMPARE(sentAt, wanted);
    }

    // Each reply keeps the window open a second more, but a stream of them
    // ends 5 s after the first request however long it lasts; the report
    // says the replies held it open.
    void streamOfRepliesEndsAtTheLongestWait_data() {
        QTest::addColumn<int>("every");
        QTest::addColumn<int>("firstAt");
        QTest::addColumn<int>("rows");
        QTest::newRow("a reply every 500 ms for 60 s") << 500 << 500 << 9;
        QTest::newRow("a reply every 900 ms") << 900 << 100 << 6;
        QTest::newRow("a reply just before the last one's second runs out") << 999 << 400 << 5;
    }
    void streamOfRepliesEndsAtTheLongestWait() {
        QFETCH(int, every);
        QFETCH(int, firstAt);
        QFETCH(int, rows);
        EngineRig rig;
        DeviceSearch& search = rig.engines.parts().search;
        SearchLog log(search);
        startSearch(search);
        int n = 0;
        for (int at = firstAt; at < 5000; at += every) {
            rig.net.clock.advance(at - rig.net.clock.now());
            QVERIFY(rig.net.udp->deliver(numberedReply(++n), u"10.0.0.7"_s));
        }
        rig.net.clock.advance(4999 - rig.net.clock.now());
        QVERIFY(search.discoveryOpen());
        rig.net.clock.advance(1);
        QVERIFY(!search.discoveryOpen());
        QCOMPARE(log.ended, QList<int>{rows});
        QCOMPARE(log.found.size(), rows);
        QVERIFY(!rig.net.udp->isBound());
        QVERIFY(!rig.net.udp->deliver(numberedReply(++n), u"10.0.0.7"_s));
        QVERIFY(search.report().endedAtLongest);
        QVERIFY(likelyCauses(search.report()).contains(NoDeviceCause::Flood));
    }

    // What came in is counted by sender, the busiest first, replies that
    // repeat a row and strays among it; five senders are named, the rest
    // counted.
    void reportCountsBySender() {
        EngineRig rig;
        DeviceSearch& search = rig.engines.parts().search;
        startSearch(search);
        int n = 0;
        for (int i = 0; i < 1195; ++i)
            QVERIFY(rig.net.udp->deliver(numberedReply(++n), u"127.0.0.9"_s));
        for (int i = 0; i < 3; ++i) // a module answering each request: one row
            QVERIFY(rig.net.udp->deliver(kReply, u"10.0.0.2"_s));
        for (int i = 0; i < 4; ++i)
            QVERIFY(rig.net.udp->deliver(QByteArray::fromHex("0001"), u"10.0.0.3"_s));
        for (int host = 10; host < 17; ++host)
            QVERIFY(rig.net.udp->deliver(numberedReply(++n), u"10.0.0.%1"_s.arg(host)));
        rig.net.clock.advance(900); // the stream holds the window open
        for (int at = 900; at < 5000; at += 900, rig.net.clock.advance(900))
            QVERIFY(rig.net.udp->deliver(numberedReply(++n), u"127.0.0.9"_s));
        rig.net.clock.advance(5000);
        QVERIFY(!search.discoveryOpen());

        const QStringList text = describeSearch(search.report());
        QCOMPARE(text.first(),
                 u"The search ended 5 s after its first request with 1,208 rows listed, replies "
                 "still coming in."_s);
        const qsizetype at = text.indexOf(u"What came in, by sender:"_s);
        QVERIFY2(at > 0, qPrintable(text.join(u'\n')));
        QCOMPARE(text.mid(at + 1, 6), (QStringList{u"  127.0.0.9: 1,200 datagrams, 1,200 listed"_s,
                                                   u"  10.0.0.3: 4 datagrams, 0 listed"_s,
                                                   u"  10.0.0.2: 3 datagrams, 1 listed"_s,
                                                   u"  10.0.0.10: 1 datagram, 1 listed"_s,
                                                   u"  10.0.0.11: 1 datagram, 1 listed"_s,
                                                   u"  and 5 more senders"_s}));
        QVERIFY(text.contains(u"4 datagrams came in that were no reply: 2 bytes from 10.0.0.3, "
                              "2 bytes from 10.0.0.3, 2 bytes from 10.0.0.3, 2 bytes from "
                              "10.0.0.3."_s));
    }

    // A row is one MAC at one IP, on one broadcast address and on adapters
    // alike: each module here answers every request once.
    void rowPerMacAndIp_data() {
        QTest::addColumn<QStringList>("modules"); // "ip reply"
        QTest::addColumn<QStringList>("rows");
        const QString a = QString::fromLatin1(kReply.toHex());
        const QString b = QString::fromLatin1(kOtherReply.toHex());
        QTest::newRow("one module")
            << QStringList{u"10.0.0.7 "_s + a} << QStringList{u"0 10.0.0.7 5F-0A-1B-2C-3D-4E"_s};
        QTest::newRow("one MAC from two IPs")
            << QStringList{u"10.0.0.7 "_s + a, u"10.0.0.8 "_s + a}
            << QStringList{u"0 10.0.0.7 5F-0A-1B-2C-3D-4E"_s, u"1 10.0.0.8 5F-0A-1B-2C-3D-4E"_s};
        QTest::newRow("two MACs from one IP")
            << QStringList{u"10.0.0.7 "_s + a, u"10.0.0.7 "_s + b}
            << QStringList{u"0 10.0.0.7 5F-0A-1B-2C-3D-4E"_s, u"1 10.0.0.7 01-00-00-00-00-02"_s};
    }
    void rowPerMacAndIp() {
        QFETCH(QStringList, modules);
        QFETCH(QStringList, rows);
        const Adapter eth{u"eth1"_s, 2, u"10.0.0.1"_s, 24, u"10.0.0.255"_s, true, false};
        for (const bool onAdapters : {false, true}) {
            EngineRig rig;
            DeviceSearch& search = rig.engines.parts().search;
            if (onAdapters) {
                rig.net.adapterList = {eth};
                search.setScope({SearchScope::Kind::AllAdapters, {}});
            }
            SearchLog log(search);
            startSearch(search);
            for (int request = 0; request < 3; ++request) {
                rig.net.clock.advance(request * 400 + 50 - rig.net.clock.now());
                for (const QString& module : modules) {
                    const QStringList ipReply = module.split(u' ');
                    QVERIFY(rig.net.udp->deliverVia(QByteArray::fromHex(ipReply[1].toLatin1()),
                                                    ipReply[0], onAdapters ? eth.index : 0));
                }
            }
            rig.net.clock.advance(2000);
            QVERIFY(!search.discoveryOpen());
            QCOMPARE(log.found, rows);
            QCOMPARE(log.ended, QList<int>{int(rows.size())});
            QCOMPARE(search.report().replies, 3 * modules.size());
        }
    }

    // Outside the window a datagram is the reader's, buffered for its reply
    // tick, when the reader link is chosen; else it counts only for a
    // configuration request under way, and with none it is left alone.
    void datagramOutsideTheWindowIsBufferedForItsReplyTick_data() {
        QTest::addColumn<bool>("readerContext");
        QTest::newRow("configuration") << false;
        QTest::newRow("reader") << true;
    }
    void datagramOutsideTheWindowIsBufferedForItsReplyTick() {
        QFETCH(bool, readerContext);
        EngineRig rig;
        if (readerContext)
            rig.session().chooseReaderContext();
        SearchLog log(rig.engines.parts().search);
        QVERIFY(rig.engines.parts().search.bindSearchSocket());
        QVERIFY(rig.net.udp->deliver(kReply, u"10.0.0.7"_s));
        QVERIFY(log.found.isEmpty());
        QVERIFY(!rig.engines.parts().timerIP().isActive());
        if (!readerContext) {
            QVERIFY(!rig.engines.parts().timerAB().isActive());
            return;
        }
        QVERIFY(rig.engines.parts().timerAB().isActive());
        QCOMPARE(rig.engines.parts().timerAB().interval(), 100);
    }

    // As many probes as may run at once, each on a link of its own; a link
    // whose probe ended takes the next host; an unanswered probe gets the
    // per-host time. Winsock1 and Timerout take no part.
    void sweepProbesManyHostsAtOnce() {
        EngineRig rig;
        rig.sweepInputs.firstHost = 248;
        rig.sweepInputs.lastHost = 254;
        rig.sweepInputs.probesAtOnce = 3;
        AddressSweep& sweep = rig.engines.parts().sweep;
        SweepLog log(sweep);
        startSweep(sweep);
        QVERIFY(sweep.sweepRunning());
        QCOMPARE(rig.net.probeAttempts, probesTo(248, 250));
        QCOMPARE(int(rig.net.probes.size()), 3);

        FakeTcpLink* first = rig.net.probeTo(u"10.0.0.250"_s);
        first->accept();
        // The next host goes out at once, on a link other than the one whose
        // event is running.
        QCOMPARE(rig.net.probeAttempts, probesTo(248, 251));
        QCOMPARE(first->connectAttempts.size(), 1);
        QCOMPARE(int(rig.net.probes.size()), 4);
        rig.net.probeTo(u"10.0.0.248"_s)->refuse();
        QCOMPARE(rig.net.probeAttempts, probesTo(248, 252));
        QCOMPARE(int(rig.net.probes.size()), 4);
        rig.net.probeTo(u"10.0.0.252"_s)->accept();
        QCOMPARE(rig.net.probeAttempts, probesTo(248, 253));
        rig.net.clock.advance(299);
        rig.net.probeTo(u"10.0.0.253"_s)->refuse();
        QCOMPARE(rig.net.probeAttempts, probesTo(248, 254));
        rig.net.clock.advance(1); // 10.0.0.249 and .251 never answer: their time is up
        QVERIFY(log.ends.isEmpty());
        rig.net.clock.advance(300); // and then that of .254
        QCOMPARE(log.found, (QStringList{u"250 10.0.0.250"_s, u"252 10.0.0.252"_s}));
        QCOMPARE(log.ends, QStringList{u"completed: 2 found in 599 ms"_s});

        QVERIFY(!sweep.sweepRunning());
        QCOMPARE(sweep.sweepHost(), 2);
        QVERIFY(everyProbeClosed(rig.net));
        for (FakeTcpLink* probe : rig.net.probes)
            QVERIFY(probe->sent.isEmpty()); // a probe carries nothing
        for (FakeTimer* timer : rig.net.timers)
            QVERIFY(!timer->isActive());
        QVERIFY(rig.net.tcp->connectAttempts.isEmpty());
        QCOMPARE(rig.net.tcp->closeCount, 0);
        rig.net.clock.advance(5000);
        QCOMPARE(rig.net.probeAttempts.size(), 7);
        QCOMPARE(log.ends.size(), 1);
    }

    // Where the sweep stands after each ended probe; the time left is the
    // rounds still to go until a probe has ended, then the pace so far.
    void sweepReportsItsProgress() {
        EngineRig rig;
        rig.sweepInputs.firstHost = 245;
        rig.sweepInputs.probesAtOnce = 4; // 10 hosts: three rounds
        AddressSweep& sweep = rig.engines.parts().sweep;
        SweepLog log(sweep);
        startSweep(sweep);
        QCOMPARE(log.progress.size(), 1);
        const SweepProgress& first = log.progress.last();
        QCOMPARE(first.done, 0);
        QCOMPARE(first.toProbe, 10);
        QCOMPARE(first.msLeft, 900);
        QCOMPARE(first.lastAddress, u"10.0.0.248"_s);

        rig.net.clock.advance(100);
        rig.net.probeTo(u"10.0.0.246"_s)->accept();
        const SweepProgress& second = log.progress.last();
        QCOMPARE(second.done, 1);
        QCOMPARE(second.found, 1);
        QCOMPARE(second.msLeft, 900); // 100 ms for 1 host, 9 to go
        rig.net.clock.advance(200);
        const SweepProgress& later = log.progress.last();
        QCOMPARE(later.done, 4);
        QCOMPARE(later.found, 1);
        QCOMPARE(later.msLeft, 450); // 300 ms for 4 hosts, 6 to go
        QCOMPARE(later.lastAddress, u"10.0.0.252"_s);
    }

    // "STOP" ends every probe at once; a late answer lands nowhere; a bad
    // input refuses a start, or ends a running sweep when it turns bad.
    void sweepStopsWhenToggledAgainOrWhenAnInputTurnsBad() {
        EngineRig rig;
        rig.sweepInputs.probesAtOnce = 4;
        AddressSweep& sweep = rig.engines.parts().sweep;
        SweepLog log(sweep);
        startSweep(sweep);
        rig.net.probeTo(u"10.0.0.2"_s)->refuse();
        rig.net.clock.advance(1);
        FakeTcpLink* late = rig.net.probeTo(u"10.0.0.3"_s);
        QCOMPARE(rig.net.probeAttempts, probesTo(2, 6));
        startSweep(sweep); // "STOP"
        QCOMPARE(log.ends, QStringList{u"stopped at 10.0.0.3, 0 found"_s});
        QVERIFY(everyProbeClosed(rig.net));
        QVERIFY(!sweep.sweepRunning());
        late->accept();
        rig.net.clock.advance(5000);
        QCOMPARE(rig.net.probeAttempts.size(), 5);
        QVERIFY(log.found.isEmpty());

        rig.sweepInputs.problem = u"First host: must be a number from 1 to 254"_s;
        QCOMPARE(sweep.toggle(), rig.sweepInputs.problem);
        QVERIFY(!sweep.sweepRunning());
        rig.sweepInputs.problem.clear();
        startSweep(sweep);
        QCOMPARE(rig.net.probeAttempts.mid(5), probesTo(2, 5));
        rig.sweepInputs.problem = u"Milliseconds per host: must be a number from 10 to 60000"_s;
        rig.net.clock.advance(300);
        QCOMPARE(log.ends.last(), u"refused: "_s + rig.sweepInputs.problem);
        QCOMPARE(rig.net.probeAttempts.size(), 9);
        QVERIFY(everyProbeClosed(rig.net));
        QVERIFY(!sweep.sweepRunning());
    }

    // The tap sees every datagram and chunk, whichever engine sent it, with
    // both ends and a wall-clock time.
    void trafficTapRecordsBothWays() {
        EngineRig rig;
        QList<TrafficEvent> events;
        QObject::connect(&rig.net.traffic(), &TrafficTap::observed,
                         [&](const TrafficEvent& e) { events << e; });
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(rig.engines.parts().search.bindSearchSocket());
        QVERIFY(rig.engines.parts().search.udpsearch());
        QVERIFY(rig.net.udp->deliver(kReply, u"10.0.0.7"_s));
        rig.engines.parts().reader.open(u"10.0.0.7"_s);
        rig.net.tcp->accept(); // the reader link asks for the device ID
        rig.net.tcp->receive(QByteArray::fromHex("00010AFF1005"));

        QCOMPARE(events.size(), 4);
        const auto describe = [](const TrafficEvent& e) {
            return u"%1 %2 %3 %4"_s.arg(e.direction == TrafficEvent::Direction::Sent ? u"out"_s : u"in"_s,
                                        e.channel == TrafficEvent::Channel::Udp ? u"udp"_s : u"tcp"_s,
                                        e.peer(), QString::fromLatin1(e.bytes.toHex()));
        };
        QStringList seen;
        for (const TrafficEvent& e : events) {
            seen << describe(e);
            QVERIFY(e.wallClockMs >= before);
        }
        QCOMPARE(seen, (QStringList{u"out udp 127.255.255.255:61000 00"_s,
                                    u"in udp 10.0.0.7:61000 00010a1b2c3d4e5f"_s,
                                    u"out tcp 10.0.0.7:51000 01ffffff"_s,
                                    u"in tcp 10.0.0.7:51000 00010aff1005"_s}));
        QCOMPARE(events[0].localPort, quint16(61001));
    }
};

QTEST_GUILESS_MAIN(SearchEnginesTest)
#include "search_engines_test.moc"
