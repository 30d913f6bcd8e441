// reader-module-cli on emulated modules over loopback: apply on 100 modules
// (or MODULES, the one argument), four items each, written and verified over
// UDP, at the default parallelism and one module at a time; read --all of
// them; and discover with 3 modules. Prints the wall times and the shares
// verified and read; the module protocol's own waits set most of the times.
#include "free_port.h"
#include "sim_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using rmt::test::freePort;
using rmt::test::SimProcess;

namespace {

constexpr int kDefaultModules = 100;
constexpr int kDiscoverRounds = 3;

QString macOf(int k) {
    return u"00-90-A0-00-%1-%2"_s.arg(k / 256, 2, 16, QChar(u'0'))
        .arg(k % 256, 2, 16, QChar(u'0'))
        .toUpper();
}

// The run's wall time in ms, -1 when it did not end with the status expected.
qint64 timedRun(const QStringList& arguments, int expectedStatus) {
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(RMT_CLI_PROGRAM), arguments);
    if (!cli.waitForFinished(600000) || cli.exitCode() != expectedStatus)
        return -1;
    return clock.elapsed();
}

struct ApplyRun {
    qint64 ms = -1; // -1 when it did not end in time
    int passed = 0; // PASS lines
};

// apply --json: its wall time and how many modules it verified.
ApplyRun timedApply(const QStringList& arguments) {
    QProcess cli;
    cli.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(RMT_CLI_PROGRAM), QStringList{u"apply"_s, u"--json"_s} + arguments);
    ApplyRun run;
    if (!cli.waitForFinished(600000))
        return run;
    run.ms = clock.elapsed();
    run.passed = int(cli.readAllStandardOutput().count("\"result\":\"PASS\""));
    return run;
}

// A file that gives module k four items: the port `base` + k, the TCP
// client mode, a peer and a gateway.
bool writeFile(const QString& path, int modules, int base) {
    QFile csv(path);
    if (!csv.open(QIODevice::WriteOnly))
        return false;
    csv.write("mac,port,mode,peer-ip,gateway\n");
    for (int k = 1; k <= modules; ++k)
        csv.write(
            u"%1,%2,tcp-client,127.0.0.77,127.0.0.9\n"_s.arg(macOf(k)).arg(base + k).toUtf8());
    return true;
}

struct ReadRun {
    qint64 ms = -1; // -1 when it did not end in time
    int records = 0;
};

// read --all --json: its wall time and how many records it printed.
ReadRun timedReadAll(const QStringList& arguments) {
    QProcess cli;
    cli.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(RMT_CLI_PROGRAM),
              QStringList{u"read"_s, u"--all"_s, u"--json"_s} + arguments);
    ReadRun run;
    if (!cli.waitForFinished(600000))
        return run;
    run.ms = clock.elapsed();
    run.records = int(cli.readAllStandardOutput().count("\"mac\""));
    return run;
}

QStringList loopback(quint16 modulePort) {
    return {u"--broadcast"_s,   u"127.255.255.255"_s,
            u"--module-port"_s, QString::number(modulePort),
            u"--local-port"_s,  QString::number(freePort())};
}

bool startSim(SimProcess& sim, int modules, quint16 udpPort) {
    sim.dropErrorOutput();
    return sim.start({u"--modules"_s, QString::number(modules), u"--udp-port"_s,
                      QString::number(udpPort), u"--tcp-port"_s, QString::number(freePort())});
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int modules = argc > 1 ? QByteArray(argv[1]).toInt() : kDefaultModules;
    if (modules < 1 || modules > 250) {
        std::fprintf(stderr, "cli_bench [MODULES]: 1 to 250 modules\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString parallelFile = dir.filePath(u"parallel.csv"_s);
    const QString serialFile = dir.filePath(u"serial.csv"_s);
    if (!writeFile(parallelFile, modules, 4000) || !writeFile(serialFile, modules, 5000))
        return 1;

    SimProcess many;
    const quint16 manyPort = freePort();
    if (!startSim(many, modules, manyPort)) {
        std::fprintf(stderr, "emulator: %s\n", qPrintable(many.error()));
        return 1;
    }
    const ApplyRun parallel = timedApply(QStringList{parallelFile} + loopback(manyPort));
    const ApplyRun serial =
        timedApply(QStringList{serialFile, u"--parallel"_s, u"1"_s} + loopback(manyPort));
    const ReadRun readAll = timedReadAll(loopback(manyPort));
    many.stop();
    if (parallel.ms < 0 || serial.ms < 0 || readAll.ms < 0) {
        std::fprintf(stderr, "apply or read --all did not end in time\n");
        return 1;
    }
    std::printf("apply on %d modules over UDP, four items each, search included (goal under "
                "2000 ms):\n"
                "  --parallel 16 (the default): %lld ms, %d of %d verified (%.0f %%)\n"
                "  --parallel 1:                %lld ms, %d of %d verified (%.0f %%)\n",
                modules, static_cast<long long>(parallel.ms), parallel.passed, modules,
                100.0 * parallel.passed / modules, static_cast<long long>(serial.ms), serial.passed,
                modules, 100.0 * serial.passed / modules);
    std::printf("read --all of %d modules, search included (goal under 2000 ms): %lld ms, "
                "%d records\n",
                modules, static_cast<long long>(readAll.ms), readAll.records);

    SimProcess three;
    const quint16 threePort = freePort();
    if (!startSim(three, 3, threePort))
        return 1;
    qint64 best = -1;
    for (int round = 0; round < kDiscoverRounds; ++round) {
        const qint64 took = timedRun(QStringList{u"discover"_s} + loopback(threePort), 0);
        if (took < 0)
            return 1;
        best = best < 0 ? took : std::min(best, took);
    }
    three.stop();
    std::printf("discover with 3 modules: %lld ms wall time, best of %d (the search window "
                "itself, then under 100 ms)\n",
                static_cast<long long>(best), kDiscoverRounds);
    return 0;
}
