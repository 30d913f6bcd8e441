// The site test on 250 emulated readers on loopback (127.0.1.1..250), each
// pushing a card every 250 ms (1,000 cards a second in all) for 60 s: every
// card counted at its reader (against the buzzer answers each emulated
// module counted), CPU time, resident memory over the last 30 s, the event
// loop's longest block (a 10 ms timer's worst lateness), then the relay test
// of all 250 readers. The emulator runs as a program of its own, so that its
// work is not counted here.
#include "bench_support.h"
#include "engines/qt_engine_host.h"
#include "engines/site_test.h"
#include "free_port.h"
#include "reader_crowd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using rmt::bench::cpuSeconds;
using rmt::bench::waitFor;
using rmt::test::freePort;

namespace {

constexpr int kReaders = 250;
constexpr int kSeconds = 60;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quint16 tcpPort = freePort(), udpPort = freePort();

    rmt::test::SimProcess sim;
    if (!rmt::bench::startReaderCrowd(sim, kReaders, udpPort, tcpPort, "site_test_bench"))
        return 1;

    rmt::NetSettings settings;
    settings.readerPort = tcpPort;
    settings.localAddress = u"127.0.0.1"_s;
    rmt::SiteTest test([&settings] { return std::make_unique<rmt::QtEngineHost>(settings); });
    std::vector<rmt::SiteReaderRow> rows(kReaders);
    for (int k = 0; k < kReaders; ++k)
        rows[std::size_t(k)].ip = u"127.0.1.%1"_s.arg(k + 1).toStdString();

    // The event loop's blocks: how late a 10 ms timer ticks, at worst.
    QElapsedTimer sinceTick;
    qint64 worstLateMs = 0;
    bool measuring = false;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (measuring)
            worstLateMs = std::max(worstLateMs, sinceTick.elapsed() - 10);
        sinceTick.restart();
    });

    test.start(rows);
    if (!waitFor([&] { return test.allLinked(); }, 20000)) {
        std::fprintf(stderr, "site_test_bench: not every reader linked in 20 s\n");
        return 1;
    }
    std::printf("%d readers linked; cards for %d s\n", kReaders, kSeconds);
    std::fflush(stdout);
    tick.start(10);
    sinceTick.start();
    measuring = true;
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    rmt::bench::RssRange lastHalfMinute((kSeconds - 30) * 1000);
    lastHalfMinute.start();
    waitFor([] { return false; }, kSeconds * 1000);
    const double cpu = cpuSeconds() - cpuBefore;
    const double wallSeconds = double(wall.elapsed()) / 1000;
    measuring = false;
    test.stop();
    waitFor([] { return false; }, 500); // the last buzzer answers reach the emulator

    // A card counted just before the stop may see its buzzer answer cut off
    // with the link: its module then counts one answer fewer. Any other
    // difference is a card lost or counted at the wrong reader.
    long counted = 0;
    int mismatched = 0, cutAtStop = 0;
    int fewest = -1, most = 0;
    const QList<rmt::test::SimModuleState> states = sim.state(20000);
    long answered = 0;
    for (int k = 0; k < kReaders; ++k) {
        const int cards = test.row(std::size_t(k)).cards;
        counted += cards;
        const long buzzer = states.value(k).module.value(u"buzzer"_s).toLong();
        answered += buzzer;
        mismatched += cards != buzzer && cards != buzzer + 1;
        cutAtStop += cards == buzzer + 1;
        fewest = fewest < 0 ? cards : std::min(fewest, cards);
        most = std::max(most, cards);
    }
    std::printf("cards counted %ld (%d to %d a reader) in %.1f s (%.0f a second); buzzer "
                "answers the emulator counted %ld; readers whose last answer the stop cut: %d; "
                "readers whose count differs otherwise: %d\n",
                counted, fewest, most, wallSeconds, double(counted) / wallSeconds, answered,
                cutAtStop, mismatched);
    std::printf("CPU time %.2f s in %.1f s (%.1f %% of one core)\n", cpu, wallSeconds,
                100 * cpu / wallSeconds);
    std::printf("resident memory over the last 30 s: %ld to %ld KiB\n", lastHalfMinute.lowKb,
                lastHalfMinute.highKb);
    std::printf("longest block of the event loop (10 ms timer's worst lateness): %lld ms\n",
                static_cast<long long>(worstLateMs));

    // The relay test of every reader, linked afresh.
    rmt::SiteTest relays([&settings] { return std::make_unique<rmt::QtEngineHost>(settings); });
    relays.start(rows);
    if (!waitFor([&] { return relays.allLinked(); }, 20000)) {
        std::fprintf(stderr, "site_test_bench: not every reader linked again in 20 s\n");
        return 1;
    }
    bool done = false;
    QObject::connect(&relays, &rmt::SiteTest::relayTestDone, [&] { done = true; });
    QElapsedTimer relayClock;
    relayClock.start();
    relays.testRelays();
    waitFor([&] { return done; }, 60000);
    const qint64 relayMs = relayClock.elapsed();
    int allAnswered = 0;
    for (int k = 0; k < kReaders; ++k)
        allAnswered += relaysText(relays.row(std::size_t(k))) == "8 of 8 answered";
    std::printf("relay test of %d readers: %lld ms, %d with 8 of 8 answered\n", kReaders,
                static_cast<long long>(relayMs), allAnswered);
    relays.stop();
    sim.stop(10000);
    return mismatched == 0 && allAnswered == kReaders ? 0 : 1;
}
