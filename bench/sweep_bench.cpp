// How long a sweep of 127.0.0.2 to 127.0.0.254 takes on real sockets with
// three listening modules, side by side in the same run with a TCP connect
// scan of the same hosts and port by nmap (scripts/setup installs it for this
// bench only); and the same sweep one probe at a time, for comparison.
// As root, then the same side by side on a LAN of network namespaces on one
// bridge where all but three hosts of 10.77.0.x are absent (no ARP answer):
// the window's sweep and nmap both run inside the pc namespace, and nothing
// of either leaves the namespaces.
#include "bench_support.h"
#include "app/window/form1.h"
#include "net/qt_net.h"
#include "netns_emulator.h"
#include "netns_pc_sweep.h"
#include "server/module_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using rmt::bench::QuietNotices;

namespace {

constexpr int kRounds = 5;
constexpr int kHostTimeMs = 300; // the default per-host time

quint16 freeTcpPort() {
    QTcpServer probe;
    probe.listen(QHostAddress(u"127.0.0.1"_s), 0);
    return probe.serverPort();
}

struct Modules {
    Modules(const QStringList& addresses, quint16 port) {
        for (const QString& address : addresses) {
            rmt::sim::ServerOptions options;
            options.firstAddress = QHostAddress(address);
            options.udpPort = freeTcpPort();
            options.tcpPort = port;
            auto server = std::make_unique<rmt::sim::ModuleServer>(options);
            QString error;
            if (!server->start(&error))
                qFatal("module on %s: %s", qPrintable(address), qPrintable(error));
            servers.push_back(std::move(server));
        }
    }
    std::vector<std::unique_ptr<rmt::sim::ModuleServer>> servers;
};

// Runs the event loop until done() holds or ms have passed; false on time-out.
template <class Done> bool waitFor(Done done, int ms) {
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    guard.start(ms);
    poll.start(1);
    loop.exec();
    return done();
}

struct Run {
    qint64 ms = 0;
    QStringList found; // in the order listed
    QString failure;   // empty when it ran to its end
};

Run sweep(quint16 port, int probesAtOnce) {
    rmt::NetSettings settings;
    settings.broadcastAddress = u"127.255.255.255"_s;
    settings.discoveryPort = 0;
    settings.localPort = 0;
    settings.readerPort = port;
    settings.localAddress = u"127.0.0.1"_s;
    rmt::QtNetServices net(settings.localAddress);
    QuietNotices notices;
    rmt::Form1 window(net, notices, settings);
    rmt::Form1Controls& c = window.controls();
    c.SweepTypedNet->setChecked(true);
    const QStringList boxes{u"127"_s, u"0"_s, u"0"_s, u"255"_s};
    for (int i = 0; i < 4; ++i)
        c.DirectIp[i]->setText(boxes[i]);
    c.SweepFirstHost->setText(u"2"_s);
    c.SweepTime->setText(QString::number(kHostTimeMs));
    c.SweepProbes->setText(QString::number(probesAtOnce));
    c.Check2->click();
    c.Check3->click();

    QElapsedTimer clock;
    clock.start();
    c.Commands->click();
    if (!waitFor([&] { return !notices.messages.isEmpty(); }, 253 * kHostTimeMs + 10000))
        qFatal("the sweep did not complete");
    Run run;
    run.ms = clock.elapsed();
    if (notices.messages != QStringList{u"scan completed！"_s})
        qFatal("the sweep ended with %s", qPrintable(notices.messages.join(u"; "_s)));
    QListWidget& ips = *c.ListIP;
    for (int i = 0; i < ips.count(); ++i)
        run.found << ips.item(i)->text();
    return run;
}

// nmap's connect scan of TARGETS on PORT, timed from start to exit; the
// hosts it found open, in its order. With a namespace it runs inside it.
Run nmapScan(const QString& nmap, quint16 port, const QString& targets,
             const QString& ns = QString()) {
    QProcess process;
    Run run;
    const QStringList scan{u"-sT"_s, u"-Pn"_s, u"-n"_s, u"-p"_s, QString::number(port),
                           u"-oG"_s, u"-"_s,   targets};
    QElapsedTimer clock;
    clock.start();
    if (ns.isEmpty())
        process.start(nmap, scan);
    else
        process.start(u"ip"_s, QStringList{u"netns"_s, u"exec"_s, ns, nmap} + scan);
    if (!waitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
        process.kill();
        process.waitForFinished(5000);
        run.failure = u"nmap did not finish"_s;
        return run;
    }
    run.ms = clock.elapsed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        run.failure = u"nmap failed: "_s + QString::fromUtf8(process.readAllStandardError());
        return run;
    }
    const QString open = u"Ports: %1/open/"_s.arg(port);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(u"Host: "_s) && line.contains(open))
            run.found << line.section(u' ', 1, 1);
    return run;
}

qint64 median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The absent-host LAN: the modules at 10.77.0.2, .126 and .250 of the lab,
// nobody at the other 250 addresses of the /24.
constexpr int kLabModules = 3;
constexpr int kLabStep = 124;

// Rounds of the window's sweep at its defaults and nmap, both in the pc
// namespace. Returns false when the lab or a run failed (told on stderr);
// the lab is removed on every way out.
bool absentHostLan(const QString& self, const QString& nmap) {
    using rmt::test::NetnsLab;
    std::printf("\nLAN of namespaces on one bridge: 10.77.0.2..254, modules at 10.77.0.2, .126, "
                ".250, the other 250 hosts absent (no ARP answer)\n");
    if (!NetnsLab::canRun()) {
        std::printf("  skipped: it builds network namespaces and needs root\n");
        return true;
    }
    NetnsLab lab(NetnsLab::processTag(u"s"_s), kLabModules, kLabStep);
    if (lab.modules().size() != kLabModules) {
        std::fprintf(stderr, "sweep_bench: cannot build the namespaces: %s\n",
                     qPrintable(lab.error()));
        return false;
    }
    const rmt::test::LabEmulator emulator(lab.modules(), u"00-90-A0-00-00-01"_s);
    if (!emulator.ready()) {
        std::fputs("sweep_bench: the module emulator did not get ready\n", stderr);
        return false;
    }
    QStringList modules;
    for (const rmt::test::LabModule& m : lab.modules())
        modules << m.address;
    const quint16 port = rmt::NetSettings{}.readerPort;
    std::printf("%6s %16s %10s %12s %14s\n", "round", "sweep ms", "nmap ms", "sweep/nmap",
                "all 3 in order");
    std::vector<qint64> sweeps, scans;
    bool allFound = true;
    for (int round = 1; round <= kRounds; ++round) {
        const rmt::test::PcSweepResult ours = rmt::test::sweepInPc(lab, self, u"10.77.0"_s);
        if (!ours.ran) {
            std::fprintf(stderr, "sweep_bench: %s\n", qPrintable(ours.failure));
            return false;
        }
        if (round == 1)
            std::printf("  the window's defaults: %d ms per host, %d probes at once\n",
                        ours.hostTimeMs, ours.probesAtOnce);
        const bool inOrder = ours.ips == modules;
        allFound = allFound && inOrder;
        sweeps.push_back(ours.elapsedMs);
        if (nmap.isEmpty()) {
            std::printf("%6d %16lld %10s %12s %14s\n", round, ours.elapsedMs, "-", "-",
                        inOrder ? "yes" : "NO");
            continue;
        }
        const Run theirs = nmapScan(nmap, port, u"10.77.0.2-254"_s, lab.pcNamespace());
        if (!theirs.failure.isEmpty()) {
            std::fprintf(stderr, "sweep_bench: %s\n", qPrintable(theirs.failure));
            return false;
        }
        scans.push_back(theirs.ms);
        if (theirs.found != modules)
            std::printf("nmap found %s\n", qPrintable(theirs.found.join(u", "_s)));
        std::printf("%6d %16lld %10lld %12.2f %14s\n", round, ours.elapsedMs, theirs.ms,
                    double(ours.elapsedMs) / double(std::max<qint64>(1, theirs.ms)),
                    inOrder ? "yes" : "NO");
    }
    const qint64 ourMedian = median(sweeps);
    if (!scans.empty())
        std::printf("median: sweep %lld ms, nmap %lld ms, sweep/nmap %.2f\n", ourMedian,
                    median(scans), double(ourMedian) / double(std::max<qint64>(1, median(scans))));
    std::printf("all three modules found in ascending order in every sweep: %s\n",
                allFound ? "yes" : "NO");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], rmt::test::kPcSweepOption) == 0)
        return rmt::test::pcSweepMain(argc, argv);
    QApplication app(argc, argv);
    const QStringList modules{u"127.0.0.10"_s, u"127.0.0.100"_s, u"127.0.0.250"_s};
    const quint16 port = freeTcpPort();
    const Modules served(modules, port);
    const QString nmap = QStandardPaths::findExecutable(u"nmap"_s);

    std::printf("sweep of 127.0.0.2..254 on port %u, modules on %s, %d ms per host\n",
                unsigned(port), qPrintable(modules.join(u", "_s)), kHostTimeMs);
    if (nmap.isEmpty())
        std::printf("nmap is not installed (scripts/setup installs it): no side-by-side figure\n");
    std::printf("%6s %16s %10s %12s %14s\n", "round", "sweep ms (64)", "nmap ms", "sweep/nmap",
                "all 3 in order");
    std::vector<qint64> sweeps, scans;
    bool allFound = true;
    for (int round = 1; round <= kRounds; ++round) {
        const Run ours = sweep(port, 64);
        const bool inOrder = ours.found == modules;
        allFound = allFound && inOrder;
        sweeps.push_back(ours.ms);
        if (nmap.isEmpty()) {
            std::printf("%6d %16lld %10s %12s %14s\n", round, ours.ms, "-", "-",
                        inOrder ? "yes" : "NO");
            continue;
        }
        const Run theirs = nmapScan(nmap, port, u"127.0.0.2-254"_s);
        if (!theirs.failure.isEmpty())
            qFatal("%s", qPrintable(theirs.failure));
        scans.push_back(theirs.ms);
        if (theirs.found != modules)
            std::printf("nmap found %s\n", qPrintable(theirs.found.join(u", "_s)));
        std::printf("%6d %16lld %10lld %12.2f %14s\n", round, ours.ms, theirs.ms,
                    double(ours.ms) / double(std::max<qint64>(1, theirs.ms)),
                    inOrder ? "yes" : "NO");
    }
    const qint64 ourMedian = median(sweeps);
    if (!scans.empty())
        std::printf("median: sweep %lld ms, nmap %lld ms, sweep/nmap %.2f\n", ourMedian,
                    median(scans), double(ourMedian) / double(std::max<qint64>(1, median(scans))));
    const Run single = sweep(port, 1);
    std::printf("one probe at a time: %lld ms (%.1f times the median above), all 3 in order: %s\n",
                single.ms, double(single.ms) / double(std::max<qint64>(1, ourMedian)),
                single.found == modules ? "yes" : "NO");
    std::printf("all three modules found in ascending order in every sweep: %s\n",
                allFound && single.found == modules ? "yes" : "NO");
    return absentHostLan(app.applicationFilePath(), nmap) ? 0 : 1;
}
