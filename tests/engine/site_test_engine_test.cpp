// The site test on the in-memory net and the manual clock, with the readers
// played by hand: what passes and each way of not passing, the retry every
// 5 s after a loss or a refusal, the relay test's checks, and a stream with
// no frame end.
#include "engines/engine_parts.h"
#include "engines/site_test.h"
#include "fake_net.h"

#include <QSignalSpy>
#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;
using namespace std::string_literals;

namespace {

const QByteArray kBuzzerRequest = QByteArray::fromHex("0001FFFF");
const QByteArray kIdReply = QByteArray::fromHex("00010AFF1005");
const QByteArray kCard = QByteArray("\x02"
                                    "12345678"
                                    "\r\n\x03");
const QByteArray kAck = QByteArray::fromHex("0101");

QByteArray relayCommand(int relay, bool open) {
    return QByteArray::fromHex("55AA") + char(relay - 1) + char(0) + char(open ? 1 : 0) +
           QByteArray::fromHex("AA55");
}

// The readers at 10.0.0.1, .2, ..: each on a host of its own, its link
// kept here as the host makes it; the wall clock reads 10:00:00 at start.
struct SiteRig {
    FakeNetServices net;
    NetSettings settings = testSettings();
    std::vector<FakeTcpLink*> links;
    std::vector<EngineHost*> hosts;
    SiteTest test{[this] {
                      auto host = std::make_unique<EngineHost>(net, settings);
                      links.push_back(net.tcp);
                      hosts.push_back(host.get());
                      return host;
                  },
                  [this] { return QTime(10, 0).addMSecs(int(net.clock.now())); }};

    explicit SiteRig(int readers) {
        std::vector<SiteReaderRow> rows(static_cast<std::size_t>(readers));
        for (int i = 0; i < readers; ++i)
            rows[std::size_t(i)].ip = "10.0.0." + std::to_string(i + 1);
        test.start(rows);
    }
    FakeTcpLink& link(int reader) { return *links[std::size_t(reader)]; }
    // Accepted, the device ID given, and a card when `card`.
    void linkUp(int reader, bool card = true) {
        link(reader).accept();
        link(reader).receive(kIdReply);
        net.clock.advance(100);
        if (card) {
            link(reader).receive(kCard);
            net.clock.advance(100);
        }
    }
    std::string result(int reader) const { return resultText(test.row(std::size_t(reader))); }
    std::string linkText(int reader) const { return rmt::linkText(test.row(std::size_t(reader))); }
};

} // namespace

class SiteTestEngineTest : public QObject {
    Q_OBJECT
private slots:
    // PASS takes the device ID and a card; each card is counted, kept and
    // answered with the buzzer. A reader that gives no ID, no card or no
    // connection says what it lacks.
    void passAndWhatIsMissing() {
        SiteRig rig(4);
        QCOMPARE(rig.link(2).connectAttempts, QStringList{u"10.0.0.3:51000"_s});
        rig.link(3).refuse(u"Connection refused"_s);
        QCOMPARE(rig.linkText(3), "refused at 10:00:00: Connection refused"s);
        rig.linkUp(0);
        rig.net.clock.advance(1000);
        rig.link(0).receive(kCard);
        rig.net.clock.advance(100);
        rig.linkUp(1, false);
        rig.link(2).accept(); // gives no ID; its card comes all the same
        rig.net.clock.advance(5000);
        rig.link(2).receive(kCard);
        rig.net.clock.advance(100);

        const SiteReaderRow& first = rig.test.row(0);
        QCOMPARE(first.deviceId, "01-0A-FF-10-05"s);
        QCOMPARE(first.cards, 2);
        QCOMPARE(first.lastCard, "12345678"s);
        QCOMPARE(first.lastCardAt, "10:00:01"s);
        QCOMPARE(rig.link(0).sent.count(kBuzzerRequest), 2);
        QCOMPARE(rig.link(2).sent.count(kBuzzerRequest), 1);
        QCOMPARE(rig.linkText(0), "connected since 10:00:00"s);
        QCOMPARE(rig.result(0), "PASS"s);
        QCOMPARE(rig.result(1), "no card yet"s);
        QCOMPARE(rig.result(2), "no device ID"s);
        QCOMPARE(rig.result(3), "no device ID; no card yet"s);
        QCOMPARE(rig.linkText(3), "reconnecting"s); // tried again at 10:00:05
        QVERIFY(!rig.test.allPassed());
        QVERIFY(!rig.test.allLinked());
        QCOMPARE(summaryText(rig.test.rows()), "1 of 4 readers passed"s);
    }

    // A lost link is shown with its time and cause, then tried again every
    // 5 s, through refusals, until it stands; after stop() nothing is tried.
    void lostLinkIsTriedAgainEvery5s() {
        SiteRig rig(1);
        FakeTcpLink& link = rig.link(0);
        rig.linkUp(0);
        rig.net.clock.advance(800); // 10:00:01
        link.peerCloses();
        QCOMPARE(rig.linkText(0), "lost at 10:00:01: closed by the reader"s);
        QCOMPARE(rig.result(0), "PASS"s); // what it gave still counts
        rig.net.clock.advance(4999);
        QCOMPARE(link.connectAttempts.size(), 1);
        rig.net.clock.advance(1);
        QCOMPARE(link.connectAttempts.size(), 2);
        QCOMPARE(rig.linkText(0), "reconnecting"s);
        link.refuse(u"Connection refused"_s);
        QCOMPARE(rig.linkText(0), "refused at 10:00:06: Connection refused"s);
        rig.net.clock.advance(5000);
        QCOMPARE(link.connectAttempts.size(), 3);
        link.accept();
        QCOMPARE(rig.linkText(0), "connected since 10:00:11"s);

        link.failOnConnection(u"Network unreachable"_s);
        QCOMPARE(rig.linkText(0), "lost at 10:00:11: Network unreachable"s);
        rig.test.stop();
        rig.net.clock.advance(20000);
        QCOMPARE(link.connectAttempts.size(), 3);
        QCOMPARE(rig.linkText(0), "lost at 10:00:11: Network unreachable"s);
    }

    // Each reader's relays one at a time, open then closed, both readers at
    // once; a wrong answer fails that relay only, a missing one after its
    // wait as well, and a reader not linked is marked so.
    void relayTestChecksEachAnswer() {
        SiteRig rig(3);
        rig.linkUp(0);
        rig.linkUp(1);
        rig.test.askRelays(); // asked, not yet run: no PASS
        QCOMPARE(rig.result(0), "not tested"s);
        QSignalSpy done(&rig.test, &SiteTest::relayTestDone);
        QSignalSpy answers(&rig.test, &SiteTest::relayAnswered);
        for (int reader : {0, 1})
            rig.link(reader).sent.clear();
        rig.test.testRelays();
        rig.net.clock.advance(1); // each command from a tick of its own
        for (int step = 0; step < 16; ++step) {
            const int relay = step / 2 + 1;
            const bool open = step % 2 == 0;
            for (int reader : {0, 1}) {
                // One command at a time: the last sent is this step's.
                QCOMPARE(rig.link(reader).sent.size(), step + 1);
                QCOMPARE(rig.link(reader).sent.last(), relayCommand(relay, open));
                if (reader == 1 && relay == 5 && open)
                    rig.link(reader).receive(QByteArray::fromHex("0100"));
                else if (!(reader == 1 && relay == 7 && !open))
                    rig.link(reader).receive(kAck);
            }
            // Reader 2 waits out relay 7's close while reader 1 goes on.
            rig.net.clock.advance(150);
            if (step == 13)
                rig.net.clock.advance(1900);
        }
        QCOMPARE(done.size(), 1);
        QCOMPARE(answers.size(), 32);
        QCOMPARE(relaysText(rig.test.row(0)), "8 of 8 answered"s);
        QCOMPARE(rig.result(0), "PASS"s);
        QCOMPARE(relaysText(rig.test.row(1)), "relay 5: wrong answer; relay 7: no answer"s);
        QCOMPARE(rig.result(1), "relay 5: wrong answer; relay 7: no answer"s);
        QCOMPARE(relaysText(rig.test.row(2)), "not tested: no link"s);
        QCOMPARE(rig.result(2), "no device ID; no card yet; not tested: no link"s);
        QCOMPARE(rig.link(2).sent.size(), 0);
    }

    // A link lost during the relay test fails the relay it was on and ends
    // that reader's test; the relay test started as the last reader links
    // waits for its device ID.
    void relayTestAndTheLink() {
        SiteRig rig(2);
        QObject::connect(&rig.test, &SiteTest::linkChanged, [&rig] {
            if (rig.test.allLinked())
                rig.test.testRelays();
        });
        rig.linkUp(0);
        rig.link(1).accept(); // its ID not yet given
        QSignalSpy done(&rig.test, &SiteTest::relayTestDone);
        rig.net.clock.advance(1);
        QCOMPARE(rig.link(0).sent.last(), relayCommand(1, true));
        QVERIFY(!rig.link(1).sent.contains(relayCommand(1, true)));
        rig.link(1).receive(kIdReply);
        rig.net.clock.advance(150);
        QCOMPARE(rig.link(1).sent.last(), relayCommand(1, true));

        rig.link(0).receive(kAck);
        rig.net.clock.advance(100);
        rig.link(0).peerCloses();
        QCOMPARE(relaysText(rig.test.row(0)),
                 "relay 1: no answer; relay 2: not tested; relay 3: not tested; relay 4: not "
                 "tested; relay 5: not tested; relay 6: not tested; relay 7: not tested; relay 8: "
                 "not tested"s);
        QCOMPARE(done.size(), 0); // reader 2 still runs
        rig.test.stop();
        QCOMPARE(done.size(), 1);
    }

    // A reader that gives no device ID has its relays tested once the ID's
    // wait is over, whether the test was asked before or after that; the
    // test ends.
    void relayTestOfAReaderWithNoDeviceId_data() {
        QTest::addColumn<bool>("askedInTheWait");
        QTest::newRow("asked while the ID was awaited") << true;
        QTest::newRow("asked after its wait") << false;
    }
    void relayTestOfAReaderWithNoDeviceId() {
        QFETCH(bool, askedInTheWait);
        SiteRig rig(1);
        rig.link(0).accept();
        QSignalSpy done(&rig.test, &SiteTest::relayTestDone);
        if (askedInTheWait)
            rig.test.testRelays();
        rig.net.clock.advance(2000);
        if (!askedInTheWait)
            rig.test.testRelays();
        rig.net.clock.advance(1);
        QCOMPARE(rig.link(0).sent.last(), relayCommand(1, true));
        for (int step = 0; step < 16; ++step) {
            rig.link(0).receive(kAck);
            rig.net.clock.advance(150);
        }
        QCOMPARE(done.size(), 1);
        QCOMPARE(relaysText(rig.test.row(0)), "8 of 8 answered"s);
        QCOMPARE(rig.result(0), "no device ID; no card yet"s);
    }

    // A stream with no frame end stays within the reader stream's bound, and
    // the card after it is still counted.
    void streamWithNoFrameEndIsBounded() {
        SiteRig rig(1);
        rig.linkUp(0);
        const QByteArray junk(4096, 'A');
        for (int i = 0; i < 256; ++i) {
            rig.link(0).receive(junk);
            rig.net.clock.advance(1);
        }
        const ReaderStream& stream = rig.hosts[0]->engines().parts().session.readerStream;
        QVERIFY(stream.size() <= ReaderStream::kCapacity);
        rig.link(0).receive(kCard);
        rig.net.clock.advance(100);
        QCOMPARE(rig.test.row(0).cards, 2);
    }
};

QTEST_GUILESS_MAIN(SiteTestEngineTest)
#include "site_test_engine_test.moc"
