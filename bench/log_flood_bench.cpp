// The traffic log and the card log open while a reader pushes 1,000 card
// frames a second for 10 s at the real window on loopback: the longest stall
// of the event loop, memory, and what the logs kept. Then 250,000 more
// frames straight into the traffic record, to show memory level off once the
// ring is full. Last, two minutes' worth of distinct cards at 2,500 a second
// straight into the card log, to show its memory level off once it
// remembers as many cards as it can.
#include "app/window/form1.h"
#include "bench_support.h"
#include "engines/engine_parts.h"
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
#include <vector>

using namespace Qt::StringLiterals;
using namespace rmt::bench;

namespace {

constexpr int kBurstSeconds = 10;
constexpr int kFramesPerSecond = 1000;
constexpr int kStraightFrames = 250'000;
constexpr int kDistinctCardsPerSecond = 2500;
constexpr int kDistinctSeconds = 120;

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
    return cards > 0 && keptFrames > 0 ? 0 : 1;
}
