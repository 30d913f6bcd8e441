// Commissioning at site scale (root): 1,000 emulated modules in network
// namespaces on four bridges, 250 on each in its own /24, with one PC
// adapter on each. reader-module-cli runs `apply FILE --every-adapter` in
// the pc namespace on a file of all 1,000, four items each (port, mode,
// gateway, peer IP), and the bench prints its wall time (the search
// included), how many modules it verified that store their items by what
// the emulators say, every PASS for a module that does not (a false
// success), the program's peak memory and CPU time (wait4), and the
// emulators' CPU time. By default five emulator processes serve each
// bridge, 50 modules each: every frame by MAC goes to a bridge's broadcast
// and each module hears it, so a process for 250 of them is the limit
// (`site_bench 4`: one a bridge; `site_bench 1`: one for all). The lab goes on every way out,
// Ctrl+C included; nothing leaves the namespaces.
#include "lab_signals.h"
#include "netns_bridge_crowd.h"
#include "netns_emulator.h"
#include "netns_lab_apply.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using rmt::test::ApplyItems;
using rmt::test::BridgeCrowdLab;
using rmt::test::LabEmulator;
using rmt::test::LabModule;
using rmt::test::NetnsLab;

namespace {

constexpr int kBridges = 4;
constexpr int kModules = kBridges * BridgeCrowdLab::kMostOnABridge;
constexpr int kParallel = 64;         // apply's most lanes at once
constexpr int kDefaultEmulators = 20; // five a bridge
constexpr int kMostEmulators = 40;    // ten a bridge
constexpr int kLimitMs = 180'000;
constexpr double kAimSeconds = 10.0;

using rmt::bench::catchSignals;
using rmt::bench::g_interrupted;

// The MAC n after 00-90-A0-00-HI-LO of `first` (HI * 256 + LO), as the
// emulator counts its modules' MACs up from the first.
QString macAfter(int first, int n) {
    const int v = first + n;
    return u"00-90-A0-00-%1-%2"_s.arg(v >> 8, 2, 16, QChar(u'0'))
        .arg(v & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

// The modules of emulator n (from 1) count up from 00-90-A0-00-NN-01; one
// emulator for all counts on from the first's.
int firstMacOf(int emulator) {
    return emulator * 256 + 1;
}

struct ChildRun {
    bool finished = false; // it ended by itself within the limit
    int exitCode = -1;
    double wallSeconds = 0;
    double cpuSeconds = 0; // user and system
    long peakKb = 0;       // the most resident memory it had
};

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// The CPU time, user and system, of the children ended and reaped so far.
double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// `ip netns exec NS PROGRAM ARGS` with its output into files: `ip` enters
// the namespace and execs the program in the same process, so wait4() gives
// the program's own resource use.
// RMT_BENCH_WRAP (e.g. "perf record -g -o /tmp/cli.perf --") goes before the
// program, to profile it where it runs; the figures then include the wrapper.
ChildRun runMeasured(const QString& ns, const QString& program, const QStringList& arguments,
                     const QString& out, const QString& err) {
    std::vector<QByteArray> words{"ip", "netns", "exec", ns.toLocal8Bit()};
    for (const QString& w : qEnvironmentVariable("RMT_BENCH_WRAP").split(u' ', Qt::SkipEmptyParts))
        words.push_back(w.toLocal8Bit());
    words.push_back(program.toLocal8Bit());
    for (const QString& a : arguments)
        words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const QByteArray outPath = out.toLocal8Bit(), errPath = err.toLocal8Bit();
    ChildRun run;
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child < 0)
        return run;
    if (child == 0) {
        if (!std::freopen(outPath.constData(), "w", stdout) ||
            !std::freopen(errPath.constData(), "w", stderr))
            _exit(126);
        execvp("ip", argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    pid_t done = 0;
    while ((done = wait4(child, &status, WNOHANG, &usage)) == 0) {
        if (g_interrupted || clock.elapsed() > kLimitMs) {
            kill(child, SIGKILL);
            done = wait4(child, &status, 0, &usage);
            break;
        }
        usleep(2000);
    }
    run.wallSeconds = clock.elapsed() / 1000.0;
    run.finished = done == child && WIFEXITED(status) && !WIFSIGNALED(status);
    run.exitCode = run.finished ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakKb = usage.ru_maxrss;
    return run;
}

const char* aim(bool met) {
    return met ? "met" : "NOT met";
}

bool run(int emulators, int modules) {
    QElapsedTimer setup;
    setup.start();
    BridgeCrowdLab lab(NetnsLab::processTag(u"sbench"_s), kBridges, modules);
    if (!lab.error().isEmpty()) {
        std::fprintf(stderr, "site_bench: cannot build the namespaces: %s\n",
                     qPrintable(lab.error()));
        return false;
    }
    // The modules of each emulator, bridge by bridge (or all of them in one),
    // with their MACs and items in the emulator's order.
    // Emulator e serves bridge e % kBridges + 1 (all of them when it is the
    // only one), its modules dealt in turn among that bridge's emulators.
    // The file lists them emulator by emulator, in the order their stored
    // values are read back.
    QList<QList<LabModule>> served(emulators);
    QList<QStringList> macsOf(emulators);
    QList<QList<ApplyItems>> itemsOf(emulators);
    const int perBridge = std::max(1, emulators / kBridges);
    for (int b = 1; b <= kBridges; ++b) {
        int j = 0;
        for (qsizetype k = 0; k < lab.modules().size(); ++k)
            if (lab.bridges()[k] == b) {
                const int e = emulators == 1 ? 0 : (j % perBridge) * kBridges + b - 1;
                served[e].append(lab.modules()[k]);
                macsOf[e] << macAfter(firstMacOf(e + 1), int(served[e].size()) - 1);
                itemsOf[e] << rmt::test::applyItemsOf(j++, u"10.%1.0"_s.arg(b));
            }
    }
    QStringList macs;
    QList<ApplyItems> items;
    for (int e = 0; e < emulators; ++e) {
        macs += macsOf[e];
        items += itemsOf[e];
    }
    std::vector<std::unique_ptr<LabEmulator>> sims;
    for (int e = 0; e < emulators; ++e) {
        sims.push_back(std::make_unique<LabEmulator>(served[e], macAfter(firstMacOf(e + 1), 0)));
        if (!sims.back()->ready()) {
            std::fprintf(stderr, "site_bench: the module emulator did not get ready: %s\n",
                         qPrintable(sims.back()->error()));
            return false;
        }
    }
    std::printf("%d modules over %d bridges (dealt in turn, 10.B.0.0/24), %d emulator process%s; "
                "namespaces built and emulators ready after %.1f s\n",
                modules, kBridges, emulators, emulators == 1 ? "" : "es", setup.elapsed() / 1000.0);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"site.csv"_s);
    QFile csv(file);
    if (!csv.open(QIODevice::WriteOnly) || csv.write(rmt::test::applyCsv(macs, items)) < 0) {
        std::fprintf(stderr, "site_bench: cannot write %s\n", qPrintable(file));
        return false;
    }
    csv.close();
    const QString out = dir.filePath(u"out.jsonl"_s), err = dir.filePath(u"err.txt"_s);
    const double childrenBefore = childrenCpuSeconds(); // the lab's own commands
    std::printf("reader-module-cli apply site.csv --every-adapter --parallel %d --json --quiet, "
                "in %s\n",
                kParallel, qPrintable(lab.pcNamespace()));
    std::fflush(stdout);
    const ChildRun cli = runMeasured(lab.pcNamespace(), QStringLiteral(RMT_CLI_PROGRAM),
                                     {u"apply"_s, file, u"--every-adapter"_s, u"--parallel"_s,
                                      QString::number(kParallel), u"--json"_s, u"--quiet"_s},
                                     out, err);
    QFile output(out), errors(err);
    output.open(QIODevice::ReadOnly);
    errors.open(QIODevice::ReadOnly);
    QList<rmt::test::SimModuleState> state;
    for (const auto& sim : sims)
        state += sim->state(30'000);
    const rmt::test::ApplyTally tally =
        rmt::test::judgeApply(QString::fromUtf8(output.readAll()), macs, items, state);
    // The emulators count among the children once they have ended and been
    // reaped: whether they, rather than the program, were the limit.
    sims.clear();
    const double emulatorCpu = childrenCpuSeconds() - childrenBefore - cli.cpuSeconds;

    if (!cli.finished)
        std::printf("  the program did not end by itself (%s after %.1f s)\n",
                    g_interrupted ? "interrupted" : "killed at the limit", cli.wallSeconds);
    std::printf("  exit status %d; its summary: %s\n", cli.exitCode,
                qPrintable(QString::fromUtf8(errors.readAll()).trimmed().section(u'\n', -1)));
    std::printf("  wall time, search included: %.2f s (aim under %.0f s: %s)\n", cli.wallSeconds,
                kAimSeconds, aim(cli.finished && cli.wallSeconds < kAimSeconds));
    std::printf("  verified against the emulators' stored values: %d of %d, PASS printed for %d, "
                "storing their items %d (aim %d of %d: %s)\n",
                tally.verified, modules, tally.passed, tally.held, modules, modules,
                aim(tally.verified == modules));
    std::printf("  false successes (PASS, stored values differ): %d (aim 0: %s)\n",
                tally.falseSuccesses, aim(tally.falseSuccesses == 0));
    for (const QString& f : tally.falseOnes)
        std::printf("    %s\n", qPrintable(f));
    for (qsizetype i = 0; i < std::min<qsizetype>(tally.notVerified.size(), 10); ++i)
        std::printf("  not PASS: %s\n", qPrintable(tally.notVerified[i]));
    if (tally.notVerified.size() > 10)
        std::printf("  ... and %lld more not PASS\n",
                    static_cast<long long>(tally.notVerified.size() - 10));
    std::printf("  the program's peak resident memory %.1f MB, CPU time %.2f s (user and system)\n",
                cli.peakKb / 1024.0, cli.cpuSeconds);
    std::printf("  the emulators' CPU time, all %d together: %.2f s\n", emulators, emulatorCpu);
    return cli.finished;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int emulators = arguments.value(1, QString::number(kDefaultEmulators)).toInt();
    const int modules = arguments.value(2, QString::number(kModules)).toInt();
    if (arguments.size() > 3 || (emulators != 1 && emulators % kBridges != 0) ||
        emulators > kMostEmulators || modules < kBridges || modules > kModules) {
        std::fprintf(stderr, "usage: site_bench [EMULATORS [MODULES]]: one emulator process for "
                             "all, or a multiple of 4 up to 40, as many on each bridge (20, five "
                             "a bridge, by default); MODULES 4 to 1000 (the default)\n");
        return 2;
    }
    std::printf("commissioning at site scale: apply of %d modules on every adapter, judged "
                "against what each emulated module stores\n",
                kModules);
    if (!NetnsLab::canRun()) {
        std::printf("  skipped: it builds network namespaces and needs root\n");
        return 0;
    }
    // The emulators write a line with the local time for every frame each
    // module hears, 250 a broadcast on a bridge; with TZ unset the C library
    // looks at /etc/localtime again for each. The same zone, named, is read once.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    catchSignals();
    const bool ran = run(emulators, modules);
    if (g_interrupted)
        return 130;
    return ran ? 0 : 1;
}
