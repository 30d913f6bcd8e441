// A reader pushing 1,000 card frames a second for 10 s at the real window on
// loopback: the longest stall of the event loop, memory, the last card shown
// and the time from a card's arrival to its number in ID1. Then the same
// rate again with the frames, short and long by turns, cut across and packed
// into writes at random: every card counted. Last, reader-module-cli reader
// at 10,000 cards a second into a pipe: every card and the device ID
// printed, nothing dropped.
#include "app/window/form1.h"
#include "bench_support.h"
#include "engines/engine_parts.h"
#include "net/qt_net.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
using namespace rmt::bench;

namespace {

constexpr int kBurstSeconds = 10;
constexpr int kFramesPerSecond = 1000;
constexpr int kLatencySamples = 40;
constexpr int kLatencySpacingMs = 250;
constexpr int kCliFramesPerSecond = 10'000;

// The longest time between two turns of the event loop, seen by a 1 ms timer.
class LoopProbe : public QObject {
public:
    LoopProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = std::max(m_longestNs, now - m_lastNs);
            m_lastNs = now;
        });
    }
    void start() {
        m_longestNs = 0;
        m_clock.start();
        m_lastNs = 0;
        m_timer.start(1);
    }
    double stop() {
        m_timer.stop();
        return m_longestNs / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

// The command line's part: reader-module-cli reader on a reader of this
// program's own that answers the device ID and pushes long card frames at
// kCliFramesPerSecond for kBurstSeconds, its standard output a pipe read
// here. True when every card and the ID were printed and nothing dropped.
bool cliAtTenThousandCards() {
    QTcpServer reader;
    if (!reader.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "reader_bench: cannot listen on 127.0.0.1\n");
        return false;
    }
    const int total = kBurstSeconds * kCliFramesPerSecond;
    QTcpSocket* module = nullptr;
    QObject::connect(&reader, &QTcpServer::newConnection, [&] {
        module = reader.nextPendingConnection();
        QObject::connect(module, &QTcpSocket::readyRead, [&] {
            if (module->readAll().startsWith(QByteArray::fromHex("01FFFFFF")))
                module->write(QByteArray::fromHex("00010AFF1005"));
        });
    });
    QProcess cli;
    int cards = 0, ids = 0;
    QByteArray pending;
    QObject::connect(&cli, &QProcess::readyReadStandardOutput, [&] {
        pending += cli.readAllStandardOutput();
        const qsizetype end = pending.lastIndexOf('\n') + 1;
        cards += int(pending.first(end).count("\"card\""));
        ids += int(pending.first(end).count("\"device-id\""));
        pending.remove(0, end);
    });
    cli.start(QStringLiteral(RMT_CLI_PROGRAM), {u"reader"_s, u"127.0.0.1"_s, u"--reader-port"_s,
                                                QString::number(reader.serverPort()), u"--count"_s,
                                                QString::number(total), u"--json"_s});
    if (!runUntil([&] { return ids > 0; }, 5000)) {
        std::fprintf(stderr, "reader_bench: the command line printed no device ID\n");
        cli.kill();
        cli.waitForFinished(2000);
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    qint64 lagMs = 0; // the most cards printed trailed those sent, in ms of sending
    QTimer pusher;
    pusher.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pusher, &QTimer::timeout, [&] {
        const qint64 due =
            std::min<qint64>(total, clock.elapsed() * kCliFramesPerSecond / 1000 + 1);
        while (sent < due)
            module->write(longCardFrame(++sent));
        lagMs = std::max<qint64>(lagMs, (sent - cards) * 1000 / kCliFramesPerSecond);
        if (sent >= total)
            pusher.stop();
    });
    pusher.start(1);
    runUntil([&] { return cli.state() == QProcess::NotRunning; }, (kBurstSeconds + 20) * 1000);
    const double ms = clock.elapsed();
    if (cli.state() != QProcess::NotRunning) {
        cli.kill();
        cli.waitForFinished(2000);
    }
    pending += cli.readAllStandardOutput();
    cards += int(pending.count("\"card\""));
    const QByteArray err = cli.readAllStandardError().trimmed();
    const bool ok = cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0 &&
                    cards == total && ids == 1;
    std::printf("reader_bench, the command line: %d card frames sent at %d a second over %.0f ms; "
                "printed: %d cards (%s) and %d device ID; exit status %d%s%s\n",
                sent, kCliFramesPerSecond, ms, cards, cards == total ? "every card" : "CARDS LOST",
                ids, cli.exitCode(), err.isEmpty() ? "" : "; stderr: ", err.constData());
    std::printf("  printed cards trailed those sent by at most %lld ms of sending\n",
                static_cast<long long>(lagMs));
    return ok;
}

// Turns the event loop until `done` holds or `ms` have passed. (QTest's waits
// sleep between turns, which would throttle the reader.)
void runFor(int ms) {
    runUntil([] { return false; }, ms);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTcpServer reader;
    if (!reader.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "reader_bench: cannot listen on 127.0.0.1\n");
        return 1;
    }
    rmt::NetSettings settings;
    settings.broadcastAddress = u"127.255.255.255"_s;
    settings.localAddress = u"127.0.0.1"_s;
    settings.readerPort = reader.serverPort();

    rmt::QtNetServices net(settings.localAddress);
    QuietNotices notices;
    rmt::Form1 window(net, notices, settings);
    window.show();
    rmt::FormContext& form = window.context();
    QLabel& cardId = *form.controls.ID1;

    // The module side: answer the device-ID request, then push cards.
    QTcpSocket* module = nullptr;
    int buzzerRequests = 0;
    QObject::connect(&reader, &QTcpServer::newConnection, [&] {
        module = reader.nextPendingConnection();
        module->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(module, &QTcpSocket::readyRead, [&] {
            const QByteArray request = module->readAll();
            if (request.startsWith(QByteArray::fromHex("01FFFFFF")))
                module->write(QByteArray::fromHex("00010AFF1005"));
            buzzerRequests += int(request.count(QByteArray::fromHex("0001FFFF")));
        });
    });

    form.engines.parts().winsock1().setRemoteHost(u"127.0.0.1"_s);
    form.engines.parts().winsock1().setRemotePort(settings.readerPort);
    form.engines.parts().winsock1().connectToRemote();
    if (!runUntil([&] { return form.controls.ID0->text() == u"01-0A-FF-10-05"_s; }, 5000)) {
        std::fprintf(stderr, "reader_bench: no device ID (%s)\n",
                     qPrintable(notices.messages.join(u"; "_s)));
        return 1;
    }

    // Every chunk the window receives, and when it answered one with the buzzer.
    qint64 lastArrivalMs = -1;
    std::vector<qint64> latencies;
    bool shownWhenAnswered = true;
    QByteArray expectedShown;
    int chunks = 0, mergedChunks = 0;
    QObject::connect(&net.traffic(), &rmt::TrafficTap::observed, [&](const rmt::TrafficEvent& e) {
        if (e.direction == rmt::TrafficEvent::Direction::Received) {
            ++chunks;
            mergedChunks += e.bytes.size() > 14;
            lastArrivalMs = e.wallClockMs;
        } else if (e.bytes == QByteArray::fromHex("0001FFFF") && lastArrivalMs >= 0) {
            latencies.push_back(e.wallClockMs - lastArrivalMs);
            shownWhenAnswered &= cardId.text().toLatin1() == expectedShown;
        }
    });

    // The burst: frames go out on schedule, one write each; a late timer
    // catches up, so some frames share a chunk.
    const long rssBefore = vmRssKb();
    LoopProbe probe;
    probe.start();
    QElapsedTimer burstClock;
    burstClock.start();
    const int total = kBurstSeconds * kFramesPerSecond;
    int sent = 0;
    long rssAfterOneSecond = -1;
    QTimer pusher;
    pusher.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pusher, &QTimer::timeout, [&] {
        qint64 due = std::min<qint64>(total, burstClock.elapsed() * kFramesPerSecond / 1000 + 1);
        // The last frame goes out on a tick of its own (a habit from the days
        // when a chunk of two long frames showed the first of them only).
        if (due == total && sent < total - 1)
            due = total - 1;
        while (sent < due)
            module->write(longCardFrame(++sent));
        if (rssAfterOneSecond < 0 && sent >= kFramesPerSecond)
            rssAfterOneSecond = vmRssKb();
        if (sent >= total)
            pusher.stop();
    });
    expectedShown = longCardFrame(total).mid(1, 10);
    pusher.start(1000 / kFramesPerSecond);
    runUntil([&] { return !pusher.isActive(); }, (kBurstSeconds + 20) * 1000);
    const double burstMs = burstClock.elapsed();
    runFor(300);
    const double longestStallMs = probe.stop();
    const long rssAfter = vmRssKb();
    const QByteArray lastShown = cardId.text().toLatin1();
    const int burstChunks = chunks, burstMerged = mergedChunks;
    const int burstBuzzers = buzzerRequests;

    // Latency: single cards far enough apart that each gets its own tick.
    latencies.clear();
    shownWhenAnswered = true;
    for (int i = 0; i < kLatencySamples; ++i) {
        const int number = 900000 + i;
        expectedShown = longCardFrame(number).mid(1, 10);
        module->write(longCardFrame(number));
        runFor(kLatencySpacingMs);
    }
    runFor(100);
    const int latencyBuzzers = buzzerRequests - burstBuzzers;
    std::sort(latencies.begin(), latencies.end());

    std::printf("reader_bench: %d card frames in %.0f ms (%.0f a second), %d chunks, %d holding "
                "more than one frame\n",
                sent, burstMs, sent * 1000.0 / burstMs, burstChunks, burstMerged);
    std::printf("  longest gap between event-loop turns: %.1f ms (goal < 50 ms)\n", longestStallMs);
    std::printf("  VmRSS: %ld kB before, %ld kB after 1 s, %ld kB after the burst\n", rssBefore,
                rssAfterOneSecond, rssAfter);
    std::printf("  last card shown: %s, last sent: %s (%s); buzzer requests for the burst: %d\n",
                lastShown.constData(), longCardFrame(sent).mid(1, 10).constData(),
                lastShown == longCardFrame(sent).mid(1, 10) ? "match" : "MISMATCH", burstBuzzers);
    if (!latencies.empty())
        std::printf(
            "  arrival to ID1 over %zu cards: min %lld ms, median %lld ms, max %lld ms "
            "(goal 100 ms within 15 ms); number shown each time: %s; buzzer requests at the "
            "module: %d\n",
            latencies.size(), static_cast<long long>(latencies.front()),
            static_cast<long long>(latencies[latencies.size() / 2]),
            static_cast<long long>(latencies.back()), shownWhenAnswered ? "yes" : "NO",
            latencyBuzzers);
    else
        std::printf("  arrival to ID1: no card was shown\n");

    // The split burst: short and long frames by turns as one byte stream, sent
    // on schedule but cut at random: each write ends up to 20 bytes before or
    // after the frame boundary that is due, so frames are split across writes
    // and several are packed into one.
    const std::size_t latencyCount = latencies.size();
    const bool latencyShown = shownWhenAnswered;
    int cardsShown = 0;
    QObject::connect(&form.engines.parts().reader, &rmt::ReaderLink::cardRead,
                     [&] { ++cardsShown; });
    QByteArray stream;
    std::vector<qsizetype> frameEnds;
    for (int i = 1; i <= total; ++i) {
        stream += i % 2 ? shortCardFrame(i) : longCardFrame(i);
        frameEnds.push_back(stream.size());
    }
    std::minstd_rand random(14);
    std::uniform_int_distribution<int> jitter(-20, 20);
    const int buzzersBefore = buzzerRequests;
    const int chunksBefore = chunks;
    const long rssBeforeSplit = vmRssKb();
    probe.start();
    burstClock.restart();
    qsizetype written = 0;
    int writes = 0;
    QTimer splitter;
    splitter.setTimerType(Qt::PreciseTimer);
    QObject::connect(&splitter, &QTimer::timeout, [&] {
        const qint64 due =
            std::min<qint64>(total, burstClock.elapsed() * kFramesPerSecond / 1000 + 1);
        qsizetype upTo = frameEnds[std::size_t(due - 1)];
        if (due < total)
            upTo = std::clamp<qsizetype>(upTo + jitter(random), written, stream.size());
        if (upTo > written) {
            module->write(stream.mid(written, upTo - written));
            module->flush();
            written = upTo;
            ++writes;
        }
        if (written == stream.size())
            splitter.stop();
    });
    splitter.start(1000 / kFramesPerSecond);
    runUntil([&] { return !splitter.isActive(); }, (kBurstSeconds + 20) * 1000);
    const double splitMs = burstClock.elapsed();
    runUntil([&] { return cardsShown >= total && buzzerRequests - buzzersBefore >= total; }, 2000);
    runFor(300);
    const double splitStallMs = probe.stop();
    const long rssAfterSplit = vmRssKb();
    const int splitBuzzers = buzzerRequests - buzzersBefore;
    std::printf("reader_bench, split at random: %d frames (short and long by turns) in %d writes "
                "over %.0f ms, %d chunks at the window\n",
                total, writes, splitMs, chunks - chunksBefore);
    std::printf("  cards shown: %d of %d (%s); buzzer requests at the module: %d\n", cardsShown,
                total, cardsShown == total ? "every card" : "CARDS LOST", splitBuzzers);
    std::printf("  longest gap between event-loop turns: %.1f ms (goal < 50 ms)\n", splitStallMs);
    std::printf("  VmRSS: %ld kB before, %ld kB after\n", rssBeforeSplit, rssAfterSplit);

    form.engines.parts().winsock1().close();
    const bool cliOk = cliAtTenThousandCards();
    const bool ok = cliOk && cardsShown == total && splitBuzzers == total &&
                    lastShown == longCardFrame(sent).mid(1, 10) &&
                    latencyCount == std::size_t(kLatencySamples) && latencyShown &&
                    latencyBuzzers == kLatencySamples;
    return ok ? 0 : 1;
}
