// How soon the window gives up on a reader that drops every packet: a lab of
// network namespaces on one bridge (root), the module emulator serving one
// module in its namespace, and an nftables rule there that drops every packet
// coming in (scripts/setup installs nftables for this bench only). The real
// window runs in the pc namespace, the reader's row is chosen as a user does,
// and the time from that choice to the connection-error box is taken. A round
// before the rule shows that the module is reachable; a last round with the
// connect time-out raised past the kernel's own SYN retries shows what the
// window did without a time-out of its own. Nothing leaves the namespaces.
#include "netns_emulator.h"
#include "netns_pc_reader.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRounds = 5;
constexpr int kConnectMs = 3000; // the window's reader connect time-out
constexpr int kRoundCapMs = 10'000;
constexpr qint64 kAimMs = 3200;
// Without the time-out the box waits until the socket gives up the connect:
// about a minute through the window's socket here, while the kernel alone
// retries the SYN of one plain connect for over two minutes.
constexpr int kContrastConnectMs = 200'000;
constexpr int kContrastCapMs = 130'000;

const QString kConnected = u"equipment connect success！"_s;
const QString kConnectLost = u"And equipment connect lost, please confirm equipment network mode "
                             u"and IP is correct, from the rev. Equipment"_s;

// Runs PROGRAM with ARGUMENTS inside NS, INPUT on its standard input; its
// standard output, or why it failed.
bool runIn(const QString& ns, const QStringList& command, const QByteArray& input, QString* output,
           QString* error) {
    QProcess p;
    p.start(u"ip"_s, QStringList{u"netns"_s, u"exec"_s, ns} + command);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(10'000)) {
        p.kill();
        p.waitForFinished(5000);
        *error = u"%1 in %2: no end in time"_s.arg(command.join(u' '), ns);
        return false;
    }
    *output = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = u"%1 in %2: %3"_s.arg(command.join(u' '), ns,
                                       QString::fromUtf8(p.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

// Every packet that comes into NS is dropped, the pc's connection requests
// (SYN) counted apart; ARP (no IP family) still answers, so the pc's SYNs go
// out and nothing comes back.
bool dropEverythingIn(const QString& ns, QString* error) {
    QString output;
    return runIn(ns, {u"nft"_s, u"-f"_s, u"-"_s},
                 "table inet rmt_drop {\n"
                 "  chain input {\n"
                 "    type filter hook input priority 0; policy accept;\n"
                 "    tcp flags & (syn | ack) == syn counter drop\n"
                 "    counter drop\n"
                 "  }\n"
                 "}\n",
                 &output, error);
}

// What the rule has dropped so far, as nft counts it.
struct Dropped {
    QString syns = u"?"_s;  // connection requests
    QString other = u"?"_s; // every other packet
};

Dropped droppedIn(const QString& ns) {
    Dropped d;
    QString output;
    QString error;
    if (!runIn(ns, {u"nft"_s, u"list"_s, u"table"_s, u"inet"_s, u"rmt_drop"_s}, {}, &output,
               &error))
        return d;
    static const QRegularExpression counted(u"counter packets (\\d+) bytes"_s);
    QRegularExpressionMatchIterator it = counted.globalMatch(output);
    if (it.hasNext())
        d.syns = it.next().captured(1);
    if (it.hasNext())
        d.other = it.next().captured(1);
    return d;
}

// The kernel's SYN retry settings in NS, as "name value" pairs.
QString synRetrySettings(const QString& ns) {
    QString output;
    QString error;
    if (!runIn(ns,
               {u"sysctl"_s, u"net.ipv4.tcp_syn_retries"_s, u"net.ipv4.tcp_syn_linear_timeouts"_s},
               {}, &output, &error) &&
        output.isEmpty())
        return error;
    return output.trimmed().replace(u'\n', u", "_s);
}

qint64 median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

QString firstBox(const rmt::test::PcReaderResult& r) {
    return r.boxes.isEmpty() ? u"(none)"_s : r.boxes.first().text;
}

// The rounds; false when the lab or a round could not run (told on stderr).
// The lab goes on every way out.
bool run(const QString& self, bool contrast) {
    using rmt::test::NetnsLab;
    NetnsLab lab(NetnsLab::processTag(u"rdrop"_s), 1);
    if (lab.modules().size() != 1) {
        std::fprintf(stderr, "reader_drop_bench: cannot build the namespaces: %s\n",
                     qPrintable(lab.error()));
        return false;
    }
    const rmt::test::LabModule module = lab.modules().first();
    const rmt::test::LabEmulator emulator(lab.modules(), u"00-90-A0-00-00-01"_s);
    if (!emulator.ready()) {
        std::fputs("reader_drop_bench: the module emulator did not get ready\n", stderr);
        return false;
    }
    std::printf("module %s in namespace %s, the window in %s\n", qPrintable(module.address),
                qPrintable(module.ns), qPrintable(lab.pcNamespace()));

    const rmt::test::PcReaderResult before =
        rmt::test::chooseReaderInPc(lab, self, module.address, kConnectMs, kRoundCapMs);
    if (!before.ran) {
        std::fprintf(stderr, "reader_drop_bench: %s\n", qPrintable(before.failure));
        return false;
    }
    std::printf("before the drop rule: first box \"%s\" after %lld ms\n",
                qPrintable(firstBox(before)), before.elapsedMs);
    if (firstBox(before) != kConnected) {
        std::fputs("reader_drop_bench: the module cannot be reached even without the rule\n",
                   stderr);
        return false;
    }

    QString error;
    if (!dropEverythingIn(module.ns, &error)) {
        std::fprintf(stderr, "reader_drop_bench: %s\n", qPrintable(error));
        return false;
    }
    std::printf("nftables in %s: every packet coming in is dropped\n\n", qPrintable(module.ns));
    std::printf("%6s %26s  %s\n", "round", "choice to box, ms", "state line");
    std::vector<qint64> times;
    bool allLost = true;
    for (int round = 1; round <= kRounds; ++round) {
        const rmt::test::PcReaderResult r =
            rmt::test::chooseReaderInPc(lab, self, module.address, kConnectMs, kRoundCapMs);
        if (!r.ran) {
            std::fprintf(stderr, "reader_drop_bench: %s\n", qPrintable(r.failure));
            return false;
        }
        const bool lost = firstBox(r) == kConnectLost && r.elapsedMs >= 0;
        allLost = allLost && lost;
        if (lost)
            times.push_back(r.elapsedMs);
        std::printf("%6d %26lld  %s\n", round, r.elapsedMs, qPrintable(r.linkState));
        if (!lost)
            std::printf("       first box: %s\n", qPrintable(firstBox(r)));
    }
    const qint64 worst = times.empty() ? -1 : *std::max_element(times.begin(), times.end());
    std::printf("connection-error box in every round: %s\n", allLost ? "yes" : "NO");
    if (!times.empty())
        std::printf("choice to box: median %lld ms, min %lld ms, max %lld ms (aim: under %lld "
                    "ms): %s\n",
                    median(times), *std::min_element(times.begin(), times.end()), worst, kAimMs,
                    allLost && worst < kAimMs ? "met" : "NOT met");
    const Dropped rounds = droppedIn(module.ns);
    std::printf("dropped in these rounds: %s SYNs, %s other packets\n", qPrintable(rounds.syns),
                qPrintable(rounds.other));

    if (!contrast) {
        std::printf("\nwithout the time-out the box waits until the socket gives up the connect: "
                    "about a minute here (run without --quick to see it)\n");
        return allLost;
    }
    std::printf("\nfor contrast, the connect time-out raised to %d s, waited for at most %d s "
                "(the pc's %s):\n",
                kContrastConnectMs / 1000, kContrastCapMs / 1000,
                qPrintable(synRetrySettings(lab.pcNamespace())));
    std::fflush(stdout);
    const rmt::test::PcReaderResult slow =
        rmt::test::chooseReaderInPc(lab, self, module.address, kContrastConnectMs, kContrastCapMs);
    if (!slow.ran) {
        std::fprintf(stderr, "reader_drop_bench: %s\n", qPrintable(slow.failure));
        return false;
    }
    if (slow.elapsedMs < 0)
        std::printf("  no box within %d s; state line: %s\n", kContrastCapMs / 1000,
                    qPrintable(slow.linkState));
    else
        std::printf("  first box after %.1f s: \"%s\"; state line: %s\n", slow.elapsedMs / 1000.0,
                    qPrintable(firstBox(slow)), qPrintable(slow.linkState));
    const Dropped all = droppedIn(module.ns);
    std::printf("  dropped in all rounds: %s SYNs, %s other packets\n", qPrintable(all.syns),
                qPrintable(all.other));
    return allLost;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], rmt::test::kPcReaderOption) == 0)
        return rmt::test::pcReaderMain(argc, argv);
    QApplication app(argc, argv);
    const bool quick = app.arguments().contains(u"--quick"_s);
    std::printf("a reader that drops every packet: from choosing its row to the "
                "connection-error box, %d rounds, connect time-out %d ms\n",
                kRounds, kConnectMs);
    using rmt::test::NetnsLab;
    if (!NetnsLab::canRun()) {
        std::printf("  skipped: it builds network namespaces and needs root\n");
        return 0;
    }
    if (QStandardPaths::findExecutable(u"nft"_s).isEmpty()) {
        std::printf("  skipped: nft is not installed (scripts/setup installs nftables)\n");
        return 0;
    }
    return run(app.applicationFilePath(), !quick) ? 0 : 1;
}
