// How discovery copes with a crowd: emulated modules in namespaces answer the
// same "Search Device" at once, five rounds each. Without arguments, 250
// modules on one bridge (the window broadcasting to 255.255.255.255 there),
// then 250 modules dealt to two bridges in two subnets (the window searching
// on every adapter). `discovery_bench MODULES [BRIDGES]` runs one of them:
// BRIDGES 1 (the default) is the one-bridge lab, 2 to 4 the crowd over that
// many bridges, up to 250 modules on each. Prints how many are listed, each
// once and with the adapter it was seen via, and how long after the last
// reply the discovery window ends (goal 1000 ms).
//
// `discovery_bench strays` (also run first without arguments, root or not)
// measures a stream of strays on loopback alone: 10,000 replies into the
// real window's search, how long after the search's end the last row is
// listed and marked, and the resident memory; then 1,000 replies from one
// sender, the most that strays=200 brings in 5 s; then reader-module-cli
// discover against the emulator's strays=200, its total time.
#include "bench_support.h"
#include "free_port.h"
#include "netns_bridge_crowd.h"
#include "netns_emulator.h"
#include "netns_pc_discovery.h"
#include "sim_process.h"

#include "app/window/form1.h"
#include "net/qt_net.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;
using rmt::test::BridgeCrowdLab;
using rmt::test::LabModule;
using rmt::test::NetnsLab;

namespace {

constexpr int kModules = 250;
constexpr int kRounds = 5;
constexpr double kWindowMs = 1000.0;

QString macOf(int k) {
    return u"00-90-A0-00-%1-%2"_s.arg(k >> 8, 2, 16, QChar(u'0'))
        .arg(k & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

// A lab standing with the emulator serving every module of it.
struct Crowd {
    QString pcNamespace;
    bool everyAdapter = false;
    QSet<QString> expected; // "ip mac" per module, and " via" when every adapter is searched
};

QString rowKey(const QString& ip, const QString& mac, const QString& via, bool withVia) {
    return withVia ? ip + u' ' + mac + u' ' + via : ip + u' ' + mac;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Five rounds of "Search Device" in the crowd's pc namespace; false when a
// round could not run.
bool measure(const Crowd& crowd, int modules, const QString& program) {
    std::printf("%-6s %-10s %-7s %-7s %-8s %s\n", "round", "datagrams", "rows", "once", "correct",
                "last reply -> end (ms)");
    int worstCorrect = modules;
    int mostRows = 0;
    QList<double> ends;
    for (int round = 1; round <= kRounds; ++round) {
        const rmt::test::PcSideResult r =
            rmt::test::discoverInPc(crowd.pcNamespace, program, u"Command16"_s, crowd.everyAdapter);
        if (!r.ran) {
            std::fprintf(stderr, "discovery_bench: %s\n", qPrintable(r.failure));
            return false;
        }
        QSet<QString> macs;
        QSet<QString> listed;
        for (qsizetype i = 0; i < r.rows.size(); ++i) {
            macs.insert(r.rows[i].second);
            listed.insert(
                rowKey(r.rows[i].first, r.rows[i].second, r.seenVia.value(i), crowd.everyAdapter));
        }
        const int rows = static_cast<int>(r.rows.size());
        const int once = static_cast<int>(macs.size());
        const int correct = static_cast<int>((listed & crowd.expected).size());
        std::printf("%-6d %-10d %-7d %-7d %-8d %.1f\n", round, r.replies, rows, once, correct,
                    r.lastReplyToEnd);
        worstCorrect = std::min(worstCorrect, correct);
        mostRows = std::max(mostRows, rows);
        ends.append(r.lastReplyToEnd);
    }
    const auto [lo, hi] = std::minmax_element(ends.cbegin(), ends.cend());
    double worstOff = 0;
    for (double e : std::as_const(ends))
        worstOff = std::max(worstOff, std::abs(e - kWindowMs));
    std::printf("worst round: %d of %d listed right%s, most rows %d (goal %d: each once); window "
                "end after the last reply median %.1f ms (%.1f-%.1f), at most %.1f ms off "
                "1000 ms (goal within 30 ms)\n",
                worstCorrect, modules, crowd.everyAdapter ? " with their adapter" : "", mostRows,
                modules, median(ends), *lo, *hi, worstOff);
    return true;
}

// The emulator on the lab's modules, then the rounds.
bool serveAndMeasure(Crowd crowd, const QList<LabModule>& labModules, const QList<int>& bridges,
                     const QElapsedTimer& setup, const QString& program) {
    const int modules = static_cast<int>(labModules.size());
    rmt::test::LabEmulator emulator(labModules, macOf(1));
    if (!emulator.ready()) {
        std::fputs("discovery_bench: the module emulator did not get ready\n", stderr);
        return false;
    }
    for (int k = 1; k <= modules; ++k)
        crowd.expected.insert(rowKey(
            labModules[k - 1].address, macOf(k),
            bridges.isEmpty() ? QString()
                              : u"seen via "_s + BridgeCrowdLab::adapterLabel(bridges[k - 1]),
            crowd.everyAdapter));
    std::printf("namespaces built and emulator ready after %.1f s\n", setup.elapsed() / 1000.0);
    return measure(crowd, modules, program);
}

bool oneBridge(int modules, const QString& program) {
    std::printf("\n%d modules on one bridge, the search to 255.255.255.255\n", modules);
    QElapsedTimer setup;
    setup.start();
    NetnsLab lab(NetnsLab::processTag(u"dbench"_s), modules);
    if (lab.modules().size() != modules) {
        std::fprintf(stderr, "discovery_bench: cannot build the namespaces: %s\n",
                     qPrintable(lab.error()));
        return false;
    }
    return serveAndMeasure({lab.pcNamespace(), false, {}}, lab.modules(), {}, setup, program);
}

bool overBridges(int modules, int bridges, const QString& program) {
    std::printf("\n%d modules over %d bridges in %d subnets, the search on every adapter\n",
                modules, bridges, bridges);
    QElapsedTimer setup;
    setup.start();
    BridgeCrowdLab lab(NetnsLab::processTag(u"dbench"_s), bridges, modules);
    if (!lab.error().isEmpty()) {
        std::fprintf(stderr, "discovery_bench: cannot build the namespaces: %s\n",
                     qPrintable(lab.error()));
        return false;
    }
    return serveAndMeasure({lab.pcNamespace(), true, {}}, lab.modules(), lab.bridges(), setup,
                           program);
}

QByteArray numberedReply(int n) {
    return QByteArray::fromHex("0001" + QByteArray::number(n).rightJustified(12, '0'));
}

// Replies from `senders` addresses 127.0.1.1 on, `each` MACs from every one,
// into the real window's "Search Device": when the last row is listed after
// the search's end, 5 s after the click, and the memory before and after.
bool straysIntoTheWindow(int senders, int each) {
    rmt::NetSettings settings;
    settings.broadcastAddress = u"127.255.255.255"_s;
    settings.localAddress = u"127.0.0.1"_s;
    settings.discoveryPort = rmt::test::freePort(); // nobody listens there
    settings.localPort = rmt::test::freePort();
    rmt::QtNetServices net(settings.localAddress);
    rmt::bench::QuietNotices notices;
    const long rssBefore = rmt::bench::vmRssKb();
    auto window = std::make_unique<rmt::Form1>(net, notices, settings);
    window->show();
    rmt::Engines& engines = window->engines();
    const int total = senders * each;
    int listed = 0;
    qint64 lastRowMs = -1, endedMs = -1;
    QElapsedTimer clock;
    // Connected after the window's own handlers: the row and the marks stand.
    QObject::connect(&engines, &rmt::Engines::deviceFound, [&] {
        if (++listed == total)
            lastRowMs = clock.elapsed();
    });
    QObject::connect(&engines, &rmt::Engines::searchEnded, [&] { endedMs = clock.elapsed(); });
    clock.start();
    window->controls().Command16->click();
    // The replies spread over 4 s, then one every 400 ms, as a stream that
    // holds the search open goes on, until the search's end.
    QUdpSocket sender;
    int sent = 0;
    const int batches = total / 50;
    for (int s = 0; s < senders; ++s) {
        sender.close();
        const QHostAddress from((127u << 24) + (1u << 8) + 1u + quint32(s));
        if (!sender.bind(from, 0)) {
            std::fprintf(stderr, "discovery_bench: cannot bind %s\n", qPrintable(from.toString()));
            return false;
        }
        for (int m = 0; m < each; ++m) {
            sender.writeDatagram(numberedReply(sent++), QHostAddress::LocalHost,
                                 settings.localPort);
            if (sent % 50 == 0)
                rmt::bench::runUntil(
                    [&] { return clock.elapsed() >= sent / 50 * 4000 / batches; }, 1000);
        }
    }
    sender.close();
    sender.bind(QHostAddress(u"127.0.0.250"_s), 0);
    while (endedMs < 0 && clock.elapsed() < 20000) {
        sender.writeDatagram(numberedReply(sent++), QHostAddress::LocalHost, settings.localPort);
        rmt::bench::runUntil([&] { return endedMs >= 0; }, 400);
    }
    const long rssAfter = rmt::bench::vmRssKb();
    const qint64 endAt = rmt::waits::kLongestSearch;
    const qint64 doneMs = std::max(lastRowMs, endedMs);
    std::printf("%d replies from %d sender%s (%d MACs each) over 4 s into the window's search, "
                "then one every 400 ms:\n"
                "  listed %d rows; the %dth at %lld ms, the search ended and marked at %lld ms "
                "after the click: %lld ms after the search's end at %lld ms (goal within 1000)\n"
                "  VmRSS %ld kB before the window, %ld kB after the search (goal under 150 MB)\n",
                total, senders, senders == 1 ? "" : "s", each, listed, total,
                static_cast<long long>(lastRowMs),
                static_cast<long long>(endedMs), static_cast<long long>(doneMs - endAt),
                static_cast<long long>(endAt), rssBefore, rssAfter);
    return endedMs >= 0;
}

// reader-module-cli discover against three modules and strays=200: its total
// time (the search ends 5 s after its request) and the rows it prints.
bool discoverUnderStrays() {
    rmt::test::SimProcess sim;
    sim.dropErrorOutput();
    const quint16 udpPort = rmt::test::freePort();
    if (!sim.start({u"--modules"_s, u"3"_s, u"--udp-port"_s, QString::number(udpPort),
                    u"--tcp-port"_s, QString::number(rmt::test::freePort()), u"--fault"_s,
                    u"strays=200"_s})) {
        std::fprintf(stderr, "discovery_bench: emulator: %s\n", qPrintable(sim.error()));
        return false;
    }
    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(RMT_CLI_PROGRAM),
              {u"discover"_s, u"--json"_s, u"--broadcast"_s, u"127.255.255.255"_s,
               u"--module-port"_s, QString::number(udpPort), u"--local-port"_s,
               QString::number(rmt::test::freePort())});
    const bool ended = cli.waitForFinished(120000);
    const qint64 took = clock.elapsed();
    if (!ended)
        cli.kill();
    sim.stop();
    const qsizetype rows = cli.readAllStandardOutput().count('\n');
    std::printf("reader-module-cli discover, 3 modules and strays=200: %s in %lld ms, %lld rows "
                "(goal: ends 5 s after its request)\n",
                ended ? "ended" : "did not end", static_cast<long long>(took),
                static_cast<long long>(rows));
    return ended;
}

bool strays() {
    std::puts("\nstrays on loopback");
    return straysIntoTheWindow(1000, 10) && straysIntoTheWindow(1, 1000) && discoverUnderStrays();
}

std::optional<int> number(const char* text, int least, int most) {
    bool ok = false;
    const int n = QString::fromLocal8Bit(text).toInt(&ok);
    return ok && n >= least && n <= most ? std::optional<int>(n) : std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], rmt::test::kPcSideOption) == 0)
        return rmt::test::pcSideMain(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "strays") == 0)
        return strays() ? 0 : 1;
    if (argc == 1 && !strays())
        return 1;
    const std::optional<int> bridges =
        argc > 2 ? number(argv[2], 1, BridgeCrowdLab::kMostBridges) : std::optional<int>(1);
    const std::optional<int> modules =
        argc > 1 && bridges ? number(argv[1], 1, *bridges * BridgeCrowdLab::kMostOnABridge)
                            : std::optional<int>(kModules);
    if (argc > 3 || !bridges || !modules) {
        std::fprintf(stderr,
                     "usage: discovery_bench [strays | MODULES [BRIDGES]], BRIDGES 1 to %d, "
                     "MODULES 1 to %d a bridge\n",
                     BridgeCrowdLab::kMostBridges, BridgeCrowdLab::kMostOnABridge);
        return 2;
    }
    if (!NetnsLab::canRun()) {
        std::puts("discovery_bench: needs root and the ip tool to build network namespaces on "
                  "bridges; nothing measured.");
        return 0;
    }
    const QString program = app.applicationFilePath();
    bool ran = true;
    if (argc == 1)
        ran = oneBridge(kModules, program) && overBridges(kModules, 2, program);
    else if (*bridges == 1)
        ran = oneBridge(*modules, program);
    else
        ran = overBridges(*modules, *bridges, program);
    return ran ? 0 : 1;
}
