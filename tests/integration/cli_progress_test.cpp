// The progress line of apply and sweep: on standard error when it is a
// terminal (a pseudo-terminal here, its standard output a pipe), one line
// rewritten with carriage returns and ended by a line feed, counting a module
// that keeps other values as a FAIL; none with --quiet, none on a pipe.
#include "cli_run.h"
#include "sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace rmt::test;

namespace {

// The program run with its standard error on a pseudo-terminal that passes
// bytes as they are; what it wrote there comes back as `err`.
CliResult runOnTerminal(const QStringList& arguments) {
    int master = -1;
    int terminal = -1;
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&master, &terminal, nullptr, &raw, nullptr) != 0)
        qFatal("no pseudo-terminal");
    QProcess process;
    process.setChildProcessModifier([terminal] { dup2(terminal, STDERR_FILENO); });
    process.start(QStringLiteral(RMT_CLI_PROGRAM), arguments);
    close(terminal);
    CliResult result;
    const auto readTerminal = [&](int waitMs) {
        pollfd ready{master, POLLIN, 0};
        char buffer[4096];
        while (poll(&ready, 1, waitMs) == 1 && (ready.revents & POLLIN)) {
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0)
                break;
            result.err.append(buffer, got);
        }
    };
    while (!process.waitForFinished(50) && process.state() != QProcess::NotRunning)
        readTerminal(0);
    readTerminal(100);
    close(master);
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    return result;
}

} // namespace

class CliProgressTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void applyCountsOnATerminal();
    void quietOrPipedShowsNone_data();
    void quietOrPipedShowsNone();
    void sweepCountsOnATerminal();

private:
    QStringList applyLine() const;
    QTemporaryDir m_dir;
    QString m_modules;
    SimProcess m_sim;
    quint16 m_udpPort = 0;
    quint16 m_tcpPort = 0;
};

// Modules 1 to 3 answer; module 2 keeps its gateway one higher than sent,
// module 7 of the file is not on the network.
void CliProgressTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_udpPort = freePort();
    m_tcpPort = freePort();
    m_sim.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"3"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(m_tcpPort), u"--fault"_s,
                          u"saves-other:gateway@2"_s}),
             qPrintable(m_sim.error()));
    m_modules = writeTestFile(m_dir, u"modules.csv"_s,
                              "mac,port,gateway\n"
                              "00-90-A0-00-00-01,4001,127.0.0.1\n"
                              "00-90-A0-00-00-02,4002,127.0.0.1\n"
                              "00-90-A0-00-00-07,4007,\n");
    QVERIFY(!m_modules.isEmpty());
}

void CliProgressTest::cleanupTestCase() {
    m_sim.stop();
}

QStringList CliProgressTest::applyLine() const {
    // The PC on loopback: the gateway 127.0.0.1 is on its network, so no
    // off-network warning comes before the progress.
    return QStringList{u"apply"_s, m_modules, u"--json"_s, u"--local-ip"_s, u"127.0.0.1"_s} +
           loopbackSearch(m_udpPort);
}

void CliProgressTest::applyCountsOnATerminal() {
    const CliResult run = runOnTerminal(applyLine());
    QCOMPARE(run.exitCode, 1);
    // Standard output, a pipe, has the verdicts alone.
    QCOMPARE(run.objects().size(), 3);
    QVERIFY(!run.out.contains('\r'));
    QVERIFY2(run.err.startsWith("\r0 of 3 modules, 0 PASS, 0 FAIL"), run.err.constData());
    QVERIFY2(run.err.contains("\r3 of 3 modules, 1 PASS, 2 FAIL"), run.err.constData());
    // The line blanked at the end, the summary in its place.
    QVERIFY2(run.err.endsWith("\rreader-module-cli: 3 modules: 1 PASS, 2 FAIL, 0 NOT-STARTED, "
                              "0 NOT-SAVED, 0 SAVED-NOT-VERIFIED\n"),
             run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    // The module that keeps another gateway is never counted as passed.
    QVERIFY2(!run.err.contains("2 PASS") && !run.err.contains("3 PASS"), run.err.constData());
}

void CliProgressTest::quietOrPipedShowsNone_data() {
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QString>("command");
    QTest::newRow("apply --quiet on a terminal") << true << u"apply"_s;
    QTest::newRow("sweep --quiet on a terminal") << true << u"sweep"_s;
    QTest::newRow("apply on a pipe") << false << u"apply"_s;
    QTest::newRow("sweep on a pipe") << false << u"sweep"_s;
}

void CliProgressTest::quietOrPipedShowsNone() {
    QFETCH(bool, terminal);
    QFETCH(QString, command);
    QStringList arguments =
        command == u"apply"_s
            ? applyLine()
            : QStringList{u"sweep"_s,  u"127.0.0"_s, u"--first"_s,       u"1"_s,
                          u"--last"_s, u"6"_s,       u"--reader-port"_s, QString::number(m_tcpPort),
                          u"--json"_s};
    if (terminal)
        arguments << u"--quiet"_s;
    const CliResult run = terminal ? runOnTerminal(arguments) : runCli(arguments);
    QCOMPARE(run.exitCode, command == u"apply"_s ? 1 : 0);
    QCOMPARE(run.objects().size(), 3);
    QVERIFY2(!run.err.contains('\r'), run.err.constData());
    QVERIFY2(!run.err.contains(" of "), run.err.constData());
}

// Hosts 2 to 4 listen, 1, 5 and 6 do not.
void CliProgressTest::sweepCountsOnATerminal() {
    const CliResult run =
        runOnTerminal({u"sweep"_s, u"127.0.0"_s, u"--first"_s, u"1"_s, u"--last"_s, u"6"_s,
                       u"--parallel"_s, u"2"_s, u"--reader-port"_s, QString::number(m_tcpPort)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines().size(), 4); // the heading and three hosts
    QVERIFY2(run.err.endsWith("\r6 of 6 hosts, 3 found\n"), run.err.constData());
    QVERIFY2(run.err.contains("\r1 of 6 hosts, "), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(CliProgressTest)
#include "cli_progress_test.moc"
