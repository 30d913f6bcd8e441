// The traffic log and the card log open while a reader pushes 1,000 card
// frames a second for 10 s at the real window on loopback: the longest stall
// of the event loop, memory, and what the logs kept. Then a reader that
// sends cards as fast as the window takes them, for 10 s, and one that sends
// 1.5 GB of junk: the longest gap between ticks of a 10 ms timer and the
// most resident memory seen. Then 250,000 more
// frames straight into the traffic record, to show memory level off once the
// ring is full. Last, two minutes' worth of distinct cards at 2,500 a second
// straight into the card log, to show its memory level off once it
// remembers as many cards as it can.
#include "app/window/form1.h"
#include "bench_support.h"
#include "engines/engine_parts.h"
#include "flood_peer.h"
#include "net/qt_net.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;
using namespace rmt::bench;

namespace {

constexpr int kBurstSeconds = 10;
constexpr int kFramesPerSecond = 1000;
constexpr int kStraightFrames = 250'000;
constexpr int kDistinctCardsPerSecond = 2500;
constexpr int kDistinctSeconds = 120;

constexpr int kFullSpeedSeconds = 10;
constexpr qint64 kJunkBytes = 1536LL * 1024 * 1024;
constexpr int kJunkSeconds = 120;

struct Flood {
    qint64 sent = 0;
    double ms = 0;
    double longestTickGapMs = 0;
    long mostRssKb = 0;
    long rssAfterKb = 0;
    bool finished = false;
};

// The window's reader link led to a peer that floods it; a 10 ms timer's
// ticks and the resident memory watched until the peer is done and the
// window has taken what it sent.
Flood floodFrom(rmt::Form1& window, const QByteArray& pattern, qint64 bytes, int seconds) {
    rmt::bench::FloodPeer peer(pattern, bytes, seconds);
    rmt::TcpLink& link = window.engines().parts().winsock1();
    link.close();
    window.controls().ID0->clear();
    link.setRemoteHost(u"127.0.0.1"_s);
    link.setRemotePort(peer.port());
    link.connectToRemote();
    Flood flood;
    if (!runUntil([&] { return window.controls().ID0->text() == u"01-0A-FF-10-05"_s; }, 5000))
        return flood;
    QElapsedTimer clock, sinceTick;
    clock.start();
    sinceTick.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    int ticks = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        flood.longestTickGapMs = std::max(flood.longestTickGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
        if (++ticks % 10 == 0)
            flood.mostRssKb = std::max(flood.mostRssKb, vmRssKb());
    });
    tick.start(10);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (peer.done())
            loop.quit();
    });
    check.start(50);
    QTimer::singleShot((seconds + 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    flood.finished = peer.done();
    flood.sent = peer.sent();
    flood.ms = clock.elapsed();
    QTimer::singleShot(500, &loop, &QEventLoop::quit); // the last chunks reach the logs
    loop.exec();
    flood.mostRssKb = std::max(flood.mostRssKb, vmRssKb());
    link.close();
    flood.rssAfterKb = vmRssKb();
    return flood;
}

QByteArray junk() {
    QByteArray bytes(4093, '\0'); // odd, so that writes cut it anywhere
    quint32 state = 12345;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = char(state >> 24);
    }
    return bytes;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTcpServer reader;
    if (!reader.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "log_flood_bench: cannot listen on 127.0.0.1\n");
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
    rmt::LogWindows& logs = window.logs();
    logs.trafficAction().trigger();
    logs.cardAction().trigger();
    rmt::Engines& engines = window.engines();

    QTcpSocket* module = nullptr;
    QObject::connect(&reader, &QTcpServer::newConnection, [&] {
        module = reader.nextPendingConnection();
        module->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(module, &QTcpSocket::readyRead, [&] {
            if (module->readAll().startsWith(QByteArray::fromHex("01FFFFFF")))
                module->write(QByteArray::fromHex("00010AFF1005"));
        });
    });
    engines.parts().winsock1().setRemoteHost(u"127.0.0.1"_s);
    engines.parts().winsock1().setRemotePort(settings.readerPort);
    engines.parts().winsock1().connectToRemote();
    if (!runUntil([&] { return window.controls().ID0->text() == u"01-0A-FF-10-05"_s; }, 5000)) {
        std::fprintf(stderr, "log_flood_bench: no device ID\n");
        return 1;
    }

    const long rssBefore = vmRssKb();
    QElapsedTimer burstClock;
    burstClock.start();
    const int total = kBurstSeconds * kFramesPerSecond;
    int sent = 0;
    QTimer pusher;
    pusher.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pusher, &QTimer::timeout, [&] {
        const qint64 due =
            std::min<qint64>(total, burstClock.elapsed() * kFramesPerSecond / 1000 + 1);
        while (sent < due)
            module->write(longCardFrame(++sent));
        if (sent >= total)
            pusher.stop();
    });
    pusher.start(1000 / kFramesPerSecond);
    double longestGapMs = 0;
    runUntil([&] { return !pusher.isActive(); }, (kBurstSeconds + 20) * 1000, &longestGapMs);
    const double burstMs = burstClock.elapsed();
    runUntil([] { return false; }, 500, &longestGapMs);
    const long rssAfterBurst = vmRssKb();
    const qsizetype shownFrames = logs.trafficWindow().table().model()->rowCount();
    const qsizetype keptFrames = logs.traffic().size();
    const quint64 cards = logs.cards().total();
    engines.parts().winsock1().close();

    QByteArray cardsAtFullSpeed;
    for (int i = 0; i < 1000; ++i)
        cardsAtFullSpeed += longCardFrame(i);
    const quint64 cardsBefore = logs.cards().total();
    const Flood fullSpeed =
        floodFrom(window, cardsAtFullSpeed, std::numeric_limits<qint64>::max(), kFullSpeedSeconds);
    const quint64 fullSpeedCards = logs.cards().total() - cardsBefore;
    const quint64 framesBeforeJunk = logs.traffic().recorded();
    const Flood junkFlood = floodFrom(window, junk(), kJunkBytes, kJunkSeconds);
    const quint64 junkFrames = logs.traffic().recorded() - framesBeforeJunk;
    const qsizetype ringBytesAfterJunk = logs.traffic().bytes();

    // Straight into the record: the ring fills at 100,000 and then drops.
    long rssAtFull = -1;
    const rmt::TrafficEvent frame{rmt::TrafficEvent::Direction::Received,
                                  rmt::TrafficEvent::Channel::Tcp,
                                  u"127.0.0.1"_s,
                                  40000,
                                  u"127.0.0.1"_s,
                                  settings.readerPort,
                                  longCardFrame(1),
                                  0};
    double straightGapMs = 0;
    for (int i = 0; i < kStraightFrames; ++i) {
        net.traffic().record(frame);
        if (logs.traffic().size() == logs.traffic().capacity() && rssAtFull < 0)
            rssAtFull = vmRssKb();
        if (i % 1000 == 0)
            runUntil([] { return false; }, 0, &straightGapMs);
    }
    runUntil([] { return false; }, 500);
    const long rssAfterStraight = vmRssKb();

    // Distinct cards, one every 0.4 ms of log time: every 20 s of it, the
    // memory; the card log window stays open and refreshes.
    rmt::CardLog& cardLog = logs.cards();
    std::vector<long> rssEvery20s;
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < kDistinctCardsPerSecond * kDistinctSeconds; ++i) {
        cardLog.add(start + i * 1000LL / kDistinctCardsPerSecond, u"127.0.0.1"_s,
                    u"01-0A-FF-10-05"_s, QString::number(10'000'000 + i));
        if ((i + 1) % (kDistinctCardsPerSecond * 20) == 0) {
            runUntil([] { return false; }, 300);
            rssEvery20s.push_back(vmRssKb());
        }
    }

    std::printf("log_flood_bench: %d card frames in %.0f ms with both logs open\n", sent, burstMs);
    std::printf("  longest gap between event-loop turns: %.1f ms (goal < 50 ms)\n", longestGapMs);
    std::printf("  frames kept %lld, shown %lld; cards logged %llu (the window decodes a card once "
                "the stream pauses for 100 ms)\n",
                static_cast<long long>(keptFrames), static_cast<long long>(shownFrames),
                static_cast<unsigned long long>(cards));
    std::printf("  VmRSS: %ld kB before, %ld kB after the burst\n", rssBefore, rssAfterBurst);
    std::printf("  cards at full speed for %d s: %.1f MB (%llu cards logged) in %.0f ms%s; "
                "longest gap between ticks of a 10 ms timer %.1f ms (goal < 100 ms); "
                "VmRSS at most %ld kB, %ld kB after\n",
                kFullSpeedSeconds, fullSpeed.sent / 1e6,
                static_cast<unsigned long long>(fullSpeedCards), fullSpeed.ms,
                fullSpeed.finished ? "" : " (NOT FINISHED)", fullSpeed.longestTickGapMs,
                fullSpeed.mostRssKb, fullSpeed.rssAfterKb);
    std::printf("  junk: %.0f MB in %.0f ms%s, %llu chunks; longest tick gap %.1f ms; VmRSS at "
                "most %ld kB (goal < 250 MB), %ld kB after; the ring holds %lld bytes\n",
                junkFlood.sent / 1e6, junkFlood.ms, junkFlood.finished ? "" : " (NOT FINISHED)",
                static_cast<unsigned long long>(junkFrames), junkFlood.longestTickGapMs,
                junkFlood.mostRssKb, junkFlood.rssAfterKb,
                static_cast<long long>(ringBytesAfterJunk));
    std::printf("  %d more frames into the record: VmRSS %ld kB when the ring of %lld filled, "
                "%ld kB after all (kept %lld, dropped %llu)\n",
                kStraightFrames, rssAtFull, static_cast<long long>(logs.traffic().capacity()),
                rssAfterStraight, static_cast<long long>(logs.traffic().size()),
                static_cast<unsigned long long>(logs.traffic().dropped()));
    std::printf("  %d distinct cards (%d s at %d a second of log time) into the card log: "
                "VmRSS every 20 s:",
                kDistinctCardsPerSecond * kDistinctSeconds, kDistinctSeconds,
                kDistinctCardsPerSecond);
    for (long kb : rssEvery20s)
        std::printf(" %ld", kb);
    std::printf(" kB; cards remembered %lld, forgotten %llu; reads kept %lld\n",
                static_cast<long long>(cardLog.cardsRemembered()),
                static_cast<unsigned long long>(cardLog.cardsForgotten()),
                static_cast<long long>(cardLog.size()));
    return cards > 0 && keptFrames > 0 && fullSpeed.finished && junkFlood.finished ? 0 : 1;
}
