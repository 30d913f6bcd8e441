// The "Site test" window itself (offscreen, real sockets) on 250 emulated
// readers on loopback (127.0.1.1..250), each pushing a card every 250 ms:
// "Connect all", cards for 60 s (or the seconds given), then "Test relays"
// while the cards go on. It prints the event loop's longest block (a 10 ms
// timer's worst lateness), CPU time, resident memory over the last 30 s,
// every card counted at its reader and the relay test's time. The emulator
// runs as a program of its own, so that its work is not counted here.
#include "app/sitetest/site_test_window.h"
#include "app/widgets/notices.h"
#include "bench_support.h"
#include "free_port.h"
#include "net/qt_net.h"
#include "reader_crowd.h"

#include <QApplication>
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

// The event loop's blocks: how late a 10 ms timer ticks, at worst, since
// the last restart().
struct BlockWatch {
    QElapsedTimer sinceTick;
    qint64 worstLateMs = 0;
    QTimer tick;
    BlockWatch() {
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [this] {
            worstLateMs = std::max(worstLateMs, sinceTick.elapsed() - 10);
            sinceTick.restart();
        });
    }
    void restart() {
        worstLateMs = 0;
        sinceTick.start();
        tick.start(10);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::clamp(QString::fromLatin1(argv[1]).toInt(), 30, 600) : 60;
    const quint16 tcpPort = freePort(), udpPort = freePort();

    rmt::test::SimProcess sim;
    if (!rmt::bench::startReaderCrowd(sim, kReaders, udpPort, tcpPort, "site_window_bench"))
        return 1;

    rmt::NetSettings settings;
    settings.readerPort = tcpPort;
    settings.localAddress = u"127.0.0.1"_s;
    rmt::QtNetServices net(settings.localAddress);
    rmt::ModalNotices notices;
    rmt::SiteTestWindow window(net, settings, notices, nullptr);
    std::vector<rmt::ListedModule> listed;
    for (int k = 0; k < kReaders; ++k)
        listed.push_back(
            {u"127.0.1.%1"_s.arg(k + 1).toStdString(),
             u"00-20-4A-00-00-%1"_s.arg(k, 2, 16, QChar(u'0')).toUpper().toStdString()});
    window.showModules(listed);
    const rmt::SiteTest& test = window.test();

    BlockWatch watch;
    watch.restart();
    window.connectAllButton().click();
    if (!waitFor([&] { return test.size() == kReaders && test.allLinked(); }, 30000)) {
        std::fprintf(stderr, "site_window_bench: not every reader linked in 30 s\n");
        return 1;
    }
    const qint64 linkingBlock = watch.worstLateMs;
    std::printf("%d readers linked in the window (longest block meanwhile %lld ms); cards for "
                "%d s\n",
                kReaders, static_cast<long long>(linkingBlock), seconds);
    std::fflush(stdout);

    watch.restart();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    rmt::bench::RssRange lastHalfMinute((seconds - 30) * 1000);
    lastHalfMinute.start();
    waitFor([] { return false; }, seconds * 1000);
    const double cpu = cpuSeconds() - cpuBefore;
    const double wallSeconds = double(wall.elapsed()) / 1000;
    const qint64 cardsBlock = watch.worstLateMs;

    // The relay test while the cards go on.
    bool done = false;
    QObject::connect(&test, &rmt::SiteTest::relayTestDone, [&] { done = true; });
    watch.restart();
    QElapsedTimer relayClock;
    relayClock.start();
    window.testRelaysButton().click();
    waitFor([&] { return done; }, 60000);
    const qint64 relayMs = relayClock.elapsed();
    const qint64 relayBlock = watch.worstLateMs;
    int allAnswered = 0;
    for (std::size_t k = 0; k < test.size(); ++k)
        allAnswered += relaysText(test.row(k)) == "8 of 8 answered";

    window.stopButton().click();
    waitFor([] { return false; }, 500); // the last buzzer answers reach the emulator

    // A card counted just before the stop may see its buzzer answer cut off
    // with the link: its module then counts one answer fewer. Any other
    // difference is a card lost or counted at the wrong reader.
    long counted = 0, answered = 0;
    int mismatched = 0, cutAtStop = 0, fewest = -1, most = 0;
    const QList<rmt::test::SimModuleState> states = sim.state(20000);
    for (int k = 0; k < kReaders; ++k) {
        const int cards = test.row(std::size_t(k)).cards;
        const long buzzer = states.value(k).module.value(u"buzzer"_s).toLong();
        counted += cards;
        answered += buzzer;
        mismatched += cards != buzzer && cards != buzzer + 1;
        cutAtStop += cards == buzzer + 1;
        fewest = fewest < 0 ? cards : std::min(fewest, cards);
        most = std::max(most, cards);
    }
    std::printf("cards counted %ld (%d to %d a reader); buzzer answers the emulator counted "
                "%ld; readers whose last answer the stop cut: %d; readers whose count differs "
                "otherwise: %d\n",
                counted, fewest, most, answered, cutAtStop, mismatched);
    std::printf("CPU time %.2f s in %.1f s of cards (%.1f %% of one core)\n", cpu, wallSeconds,
                100 * cpu / wallSeconds);
    std::printf("resident memory over the last 30 s: %ld to %ld KiB\n", lastHalfMinute.lowKb,
                lastHalfMinute.highKb);
    std::printf("longest block of the window's event loop (10 ms timer's worst lateness): %lld "
                "ms during the cards, %lld ms during the relay test\n",
                static_cast<long long>(cardsBlock), static_cast<long long>(relayBlock));
    std::printf("relay test of %d readers in the window: %lld ms, %d with 8 of 8 answered\n",
                kReaders, static_cast<long long>(relayMs), allAnswered);
    sim.stop(10000);
    return mismatched == 0 && allAnswered == kReaders ? 0 : 1;
}
