// The device search and the TCP sweep on the in-memory net, with no window:
// what they send, when their windows end and what they report.
#include "engine_rig.h"

#include <QTest>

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
        QObject::connect(&sweep, &AddressSweep::probing, [this](const QString& a) { probed << a; });
        QObject::connect(&sweep, &AddressSweep::hostFound,
                         [this](int row, const QString& a) { found << u"%1 %2"_s.arg(row).arg(a); });
        QObject::connect(&sweep, &AddressSweep::completed, [this] { ++completed; });
        QObject::connect(&sweep, &AddressSweep::refused, [this](const QString& p) { refused << p; });
    }
    QStringList probed, found, refused;
    int completed = 0;
};

} // namespace

class SearchEnginesTest : public QObject {
    Q_OBJECT
private slots:
    // 1.5 s for a first reply, then 1 s after each; rows in arrival order;
    // a datagram that is no reply lists nothing and keeps the window as it is.
    void searchWindowListsEachReply() {
        EngineRig rig;
        DeviceSearch& search = rig.engines.search;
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
        SearchLog log(rig.engines.search);
        rig.engines.search.openWindow();
        rig.net.clock.advance(1499);
        QVERIFY(log.ended.isEmpty());
        rig.net.clock.advance(1);
        QCOMPARE(log.ended, QList<int>{0});
        QCOMPARE(rig.engines.timerUDP().interval(), kRestingIntervalMs);
    }

    // Outside the window a datagram is an answer: buffered for the reader's
    // reply tick when the reader link is chosen, else for configuration's.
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
        SearchLog log(rig.engines.search);
        QVERIFY(rig.engines.search.bindSearchSocket());
        QVERIFY(rig.net.udp->deliver(kReply, u"10.0.0.7"_s));
        QVERIFY(log.found.isEmpty());
        QCOMPARE(rig.session().rxBuffer, ByteFrame(kReply.begin(), kReply.end()));
        IntervalTimer& tick = readerContext ? rig.engines.timerAB() : rig.engines.timerIP();
        IntervalTimer& other = readerContext ? rig.engines.timerIP() : rig.engines.timerAB();
        QVERIFY(tick.isActive());
        QCOMPARE(tick.interval(), 100);
        QVERIFY(!other.isActive());
    }

    // Hosts in order, one at a time; an accepted probe is a found host; the
    // typed time per host runs out a probe nobody answers.
    void sweepProbesEachHostInTurn() {
        EngineRig rig;
        rig.sweepInputs.firstHost = 252;
        AddressSweep& sweep = rig.engines.sweep;
        SweepLog log(sweep);
        QVERIFY(sweep.toggle().isEmpty());
        QVERIFY(sweep.sweepRunning());
        sweep.search();
        QCOMPARE(rig.net.tcp->connectAttempts, QStringList{u"10.0.0.252:51000"_s});
        rig.net.tcp->accept();
        rig.net.clock.advance(1);
        rig.net.clock.advance(300); // 10.0.0.253 never answers
        rig.net.tcp->refuse();      // 10.0.0.254 refuses
        rig.net.clock.advance(1);
        QCOMPARE(log.probed,
                 (QStringList{u"10.0.0.252"_s, u"10.0.0.253"_s, u"10.0.0.254"_s}));
        QCOMPARE(log.found, QStringList{u"0 10.0.0.252"_s});
        QCOMPARE(log.completed, 1);
        QVERIFY(!sweep.sweepRunning());
        QCOMPARE(rig.net.tcp->state(), FakeTcpLink::State::Closed);
        QCOMPARE(rig.session().foundCount, 0);
    }

    void sweepStopsWhenToggledAgainOrWhenAnInputTurnsBad() {
        EngineRig rig;
        AddressSweep& sweep = rig.engines.sweep;
        SweepLog log(sweep);
        QVERIFY(sweep.toggle().isEmpty());
        sweep.search();
        QVERIFY(sweep.toggle().isEmpty()); // "STOP"
        sweep.search();
        QCOMPARE(log.completed, 1);
        QCOMPARE(log.probed.size(), 1);

        rig.sweepInputs.problem = u"First host: must be a number from 1 to 254"_s;
        QCOMPARE(sweep.toggle(), rig.sweepInputs.problem);
        QVERIFY(!sweep.sweepRunning());
        rig.sweepInputs.problem.clear();
        QVERIFY(sweep.toggle().isEmpty());
        sweep.search();
        rig.sweepInputs.problem = u"Milliseconds per host: must be a number from 10 to 60000"_s;
        rig.net.clock.advance(300);
        QCOMPARE(log.refused, QStringList{rig.sweepInputs.problem});
        QCOMPARE(log.probed.size(), 2);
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
        QVERIFY(rig.engines.search.bindSearchSocket());
        QVERIFY(rig.engines.search.udpsearch());
        QVERIFY(rig.net.udp->deliver(kReply, u"10.0.0.7"_s));
        rig.engines.reader.open(u"10.0.0.7"_s);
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
