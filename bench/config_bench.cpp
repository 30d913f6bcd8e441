// How long ten configuration items take to be written, saved and read back
// against an emulated module on loopback, over UDP and over TCP, with the
// protocol's real times; the engines run without a window.
#include "engines/engine_parts.h"
#include "engines/engines.h"
#include "net/qt_net.h"
#include "server/module_server.h"
#include "window_defaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// With an odd count, the sorted run at index kRuns / 2 is the true median: index 2 of five.
constexpr int kRuns = 5;

// Listening on port 0 makes the system pick an unused port. The probe closes on return, so the
// number is only known to have been free, not held for the caller.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress(u"127.0.0.1"_s), 0);
    return probe.serverPort();
}

// Runs the event loop until done() or 30 s; false on the time-out.
template <class Done> bool runUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // The condition decides, not the clock: if the last events handled met it, the result is true
    // even past 30 s.
    return done();
}

// One write of the ten items and its read-back; the milliseconds it took, -1
// when it did not verify.
qint64 writeOnce(bool overTcp, const rmt::NetSettings& settings) {
    // Destroyed in reverse order, so the engines go before the net services they were given.
    rmt::QtNetServices net(settings.localAddress);
    rmt::Engines engines(net, settings, {[] { return rmt::SweepInputs{}; }});
    // The handlers below only count; the waits and the final verdict read these counters.
    int verified = 0, failed = 0, ready = 0;
    QObject::connect(&engines.parts().read, &rmt::ConfigRead::verified, [&] { ++verified; });
    QObject::connect(&engines.parts().read, &rmt::ConfigRead::readBackDiffers, [&] { ++failed; });
    QObject::connect(&engines.parts().read, &rmt::ConfigRead::readBackUnanswered,
                     [&] { ++failed; });
    QObject::connect(&engines.parts().read, &rmt::ConfigRead::noAnswer, [&] { ++failed; });
    QObject::connect(&engines.parts().write, &rmt::ConfigWrite::stopped, [&] { ++failed; });
    QObject::connect(&engines.parts().channel, &rmt::ConfigChannel::connectionReady,
                     [&] { ++ready; });
    QObject::connect(&engines.parts().reader, &rmt::ReaderLink::deviceIdRead, [&] { ++ready; });
    if (overTcp) {
        engines.parts().session.transport = rmt::Transport::Tcp;
        engines.parts().channel.connectTcp(u"127.0.0.2"_s);
        if (!runUntil([&] { return ready == 2; })) // connected, and the reader's own ID read
            return -1;
    }
    // Started after the TCP connection is up, so connecting is not part of the time.
    QElapsedTimer clock;
    clock.start();
    engines.parts().session.leaveReaderLink();
    engines.parts().write.start({.module = {u"00-90-A0-00-00-01"_s},
                                 .inputs = rmt::test::windowDefaultInputs(),
                                 .withIdConfig = false});
    // The result can be ignored: on a time-out both counters are still 0, and the return below
    // yields -1.
    runUntil([&] { return verified + failed > 0; });
    const qint64 ms = clock.elapsed();
    engines.shutDown();
    // Read after shutDown(), so a failure signalled during it still spoils the run, while its
    // duration is left out of ms.
    return verified == 1 && failed == 0 ? ms : -1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    rmt::sim::ServerOptions options;
    options.udpPort = freePort();
    options.tcpPort = freePort();
    rmt::sim::ModuleServer module(options);
    QString error;
    if (!module.start(&error)) {
        std::fprintf(stderr, "config_bench: emulator: %s\n", qPrintable(error));
        return 1;
    }
    // The ports must match the emulator's: discoveryPort is its UDP port, readerPort its TCP port.
    // Every run reuses the same localPort.
    rmt::NetSettings settings;
    settings.broadcastAddress = u"127.255.255.255"_s;
    settings.discoveryPort = options.udpPort;
    settings.localPort = freePort();
    settings.readerPort = options.tcpPort;
    settings.localAddress = u"127.0.0.1"_s;

    std::printf("ten items written, saved and read back, %d runs each (real protocol times)\n",
                kRuns);
    for (const bool overTcp : {false, true}) {
        std::vector<qint64> runs;
        for (int i = 0; i < kRuns; ++i)
            runs.push_back(writeOnce(overTcp, settings));
        // A failed run stays in the figures as -1 and sorts first: 900, -1, 950, 910, 905 gives
        // min -1, median 905 and "no".
        const bool allVerified =
            std::none_of(runs.begin(), runs.end(), [](qint64 t) { return t < 0; });
        std::sort(runs.begin(), runs.end());
        std::printf("  %s: median %lld ms (min %lld, max %lld), verified in every run: %s\n",
                    overTcp ? "TCP" : "UDP", static_cast<long long>(runs[kRuns / 2]),
                    static_cast<long long>(runs.front()), static_cast<long long>(runs.back()),
                    allVerified ? "yes" : "no");
    }
    std::printf("  aim: each under 2000 ms\n");
    // Failed or slow runs show only in the printed lines; the status is 1 only when the emulator
    // does not start.
    return 0;
}
