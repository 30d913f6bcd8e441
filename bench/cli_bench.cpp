// reader-module-cli on emulated modules over loopback: apply on 100 modules
// (or MODULES, the one argument), each written and verified over UDP, and
// discover with 3 modules. Prints the wall times; the module protocol's own
// waits set most of them.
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
    const QString file = dir.filePath(u"modules.csv"_s);
    {
        QFile csv(file);
        if (!csv.open(QIODevice::WriteOnly))
            return 1;
        csv.write("mac,port,mode\n");
        for (int k = 1; k <= modules; ++k)
            csv.write(u"%1,%2,tcp-client\n"_s.arg(macOf(k)).arg(4000 + k).toUtf8());
    }

    SimProcess many;
    const quint16 manyPort = freePort();
    if (!startSim(many, modules, manyPort)) {
        std::fprintf(stderr, "emulator: %s\n", qPrintable(many.error()));
        return 1;
    }
    const qint64 apply = timedRun(QStringList{u"apply"_s, file} + loopback(manyPort), 0);
    many.stop();
    if (apply < 0) {
        std::fprintf(stderr, "apply did not pass every module\n");
        return 1;
    }
    std::printf("apply on %d modules over UDP: %lld ms in all, %.0f ms per module (goal under "
                "2000, search included)\n",
                modules, static_cast<long long>(apply), double(apply) / modules);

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
