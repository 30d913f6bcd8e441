// reader-module-cli apply stopped by a signal, against the emulator served
// in the test: the first signal starts no module and lets those under way
// finish, a second stops them at once; every module ends with a line that
// says how far it got, and what the emulator stores agrees with it. A dry
// run with --search reads every module and sends no write.
#include "cli_run.h"
#include "server/module_server.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <csignal>

using namespace Qt::StringLiterals;
using namespace rmt;
using namespace rmt::sim;
using namespace rmt::test;

namespace {

constexpr int kModules = 12;

// The run of a program while the emulator, served on this event loop, answers it.
CliResult finishServing(CliProcess& cli, int timeoutMs = 60000) {
    QElapsedTimer waited;
    waited.start();
    QProcess& process = cli.process();
    while (process.state() != QProcess::NotRunning && waited.elapsed() < timeoutMs)
        QTest::qWait(20);
    if (process.state() != QProcess::NotRunning)
        return cli.finish(1000); // killed: -1
    CliResult result;
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The signal to the program while it runs; never to a process id of 0,
// which would reach the test's own process group.
void signalProgram(CliProcess& cli, int signal) {
    const pid_t pid = pid_t(cli.process().processId());
    QVERIFY(pid > 0);
    ::kill(pid, signal);
}

// The command byte of a configuration write the module received over UDP
// (its MAC wrapper first), or nothing for any other frame.
std::optional<std::uint8_t> writeCommand(const LogEntry& entry) {
    if (entry.direction != LogEntry::Direction::Received ||
        entry.channel != LogEntry::Channel::Udp || entry.bytes.size() < 7 || entry.bytes[0] != 1)
        return std::nullopt;
    return entry.bytes[6];
}

} // namespace

class CliStopTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyModuleToldHowFarItGot_data();
    void everyModuleToldHowFarItGot();
    void dryRunReadsAndWritesNothing();

private:
    // Module k (1, 2, ...) of the file gets port 4900 + k and mode udp-server;
    // each holds the emulator's TCP port and tcp-server before.
    QString fileOf(const QList<int>& modules);
    QTemporaryDir m_dir;
    std::unique_ptr<ModuleServer> m_server;
    ServerOptions m_options;
};

// Every answer comes 300 ms late, so that a write takes about two seconds.
void CliStopTest::init() {
    QVERIFY(m_dir.isValid());
    m_options.modules = kModules;
    m_options.firstAddress = QHostAddress(u"127.0.0.2"_s);
    m_options.udpPort = freePort();
    m_options.tcpPort = freePort();
    m_options.faults = {{{FaultKind::LateAnswer, Request::Any, 300}, 0}};
    m_server = std::make_unique<ModuleServer>(m_options);
    QString error;
    QVERIFY2(m_server->start(&error), qPrintable(error));
}

QString CliStopTest::fileOf(const QList<int>& modules) {
    QByteArray text = "mac,port,mode\n";
    for (int k : modules)
        text += macOf(k).toUtf8() + "," + QByteArray::number(4900 + k) + ",udp-server\n";
    return writeTestFile(m_dir, u"modules.csv"_s, text);
}

void CliStopTest::everyModuleToldHowFarItGot_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("SIGINT") << SIGINT << false << 130;
    QTest::newRow("SIGTERM") << SIGTERM << false << 143;
    QTest::newRow("SIGHUP") << SIGHUP << false << 129;
    QTest::newRow("SIGINT twice") << SIGINT << true << 130;
    QTest::newRow("SIGTERM twice") << SIGTERM << true << 143;
}

void CliStopTest::everyModuleToldHowFarItGot() {
    QFETCH(int, signal);
    QFETCH(bool, twice);
    QFETCH(int, exitCode);
    QList<int> all;
    for (int k = 1; k <= kModules; ++k)
        all << k;
    const QString report = m_dir.filePath(u"report.csv"_s);
    CliProcess cli;
    cli.start(QStringList{u"apply"_s, fileOf(all), u"--parallel"_s, u"3"_s, u"--json"_s,
                          u"--report"_s, report} +
              loopbackSearch(m_options.udpPort));
    // The signal once module 1 holds its new port pending: modules 1 to 3 are under way.
    QElapsedTimer waited;
    waited.start();
    while (m_server->module(0).pendingConfig().port != 4901 && waited.elapsed() < 20000)
        QTest::qWait(10);
    QCOMPARE(m_server->module(0).pendingConfig().port, 4901);
    signalProgram(cli, signal);
    if (twice) {
        QTest::qWait(100);
        signalProgram(cli, signal);
    }
    const CliResult run = finishServing(cli);
    QCOMPARE(run.exitCode, exitCode);

    const QList<QJsonObject> rows = run.objects();
    QCOMPARE(rows.size(), kModules);
    QMap<QString, int> counts;
    for (int k = 1; k <= kModules; ++k) {
        const QJsonObject& row = rows[k - 1];
        const QString result = row[u"result"_s].toString();
        const QString reason = row[u"reason"_s].toString();
        const QString port = QString::number(4900 + k);
        const ModuleConfig& stored = m_server->module(k - 1).storedConfig();
        const ModuleConfig& pending = m_server->module(k - 1).pendingConfig();
        const bool holdsNew = stored.port == 4900 + k && stored.workMode == 2;
        const int oldPort = m_options.tcpPort; // every module's port before
        const QString where = u"module %1: %2 %3"_s.arg(k).arg(result, reason);
        QCOMPARE(row[u"mac"_s].toString(), macOf(k)); // in the file's order
        QCOMPARE(row[u"new-port"_s].toString(), port);
        ++counts[result];
        if (result == u"PASS"_s) {
            QVERIFY2(holdsNew, qPrintable(where));
            QCOMPARE(row[u"from"_s].toString(), u"127.0.0.%1"_s.arg(k + 1));
            QCOMPARE(row[u"old-port"_s].toString(), QString::number(oldPort));
            QCOMPARE(row[u"old-mode"_s].toString(), u"tcp-server"_s);
            QVERIFY(k <= 3);
        } else if (result == u"NOT-STARTED"_s) {
            QVERIFY2(stored.port == oldPort && pending.port == oldPort && pending.workMode == 0,
                     qPrintable(where));
        } else if (result == u"NOT-SAVED"_s) {
            QVERIFY2(twice, qPrintable(where));
            QVERIFY2(stored.port == oldPort && stored.workMode == 0, qPrintable(where));
            QVERIFY2(QRegularExpression(u"^(mode|mode, port) pending$"_s).match(reason).hasMatch(),
                     qPrintable(where));
            QCOMPARE(pending.workMode, 2);
        } else if (result == u"SAVED-NOT-VERIFIED"_s) {
            QVERIFY2(twice && holdsNew, qPrintable(where));
        } else {
            // Save went out unanswered: the one FAIL a stop gives.
            QCOMPARE(result, u"FAIL"_s);
            QVERIFY2(twice && reason.contains(u"save unanswered"_s), qPrintable(where));
        }
    }
    // Module 1 was taking its items in: the first signal lets it pass, a
    // second leaves it with them pending.
    QCOMPARE(rows[0][u"result"_s].toString(), twice ? u"NOT-SAVED"_s : u"PASS"_s);
    if (!twice)
        QCOMPARE(counts.value(u"PASS"_s), 3);
    QCOMPARE(counts.value(u"NOT-STARTED"_s) >= kModules - 3, true);

    const QByteArray summary = u"%1 modules: %2 PASS, %3 FAIL, %4 NOT-STARTED, %5 NOT-SAVED, "
                               u"%6 SAVED-NOT-VERIFIED\n"_s.arg(kModules)
                                   .arg(counts.value(u"PASS"_s))
                                   .arg(counts.value(u"FAIL"_s))
                                   .arg(counts.value(u"NOT-STARTED"_s))
                                   .arg(counts.value(u"NOT-SAVED"_s))
                                   .arg(counts.value(u"SAVED-NOT-VERIFIED"_s))
                                   .toUtf8();
    QVERIFY2(run.err.endsWith(summary), run.err.constData());
    QCOMPARE(run.err.count(" modules: "), 1);

    // The report holds the same results, line for line.
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), kModules + 1);
    QCOMPARE(lines[0], QByteArray("mac,result,from,old-port,new-port,old-mode,new-mode,reason"));
    for (int k = 1; k <= kModules; ++k)
        QVERIFY2(lines[k].startsWith(
                     (macOf(k) + u',' + rows[k - 1][u"result"_s].toString() + u',').toUtf8()),
                 lines[k].constData());
}

// Modules 1 and 2 answer, 99 is absent: the values now and those the file
// gives, and not one write frame reaches any module.
void CliStopTest::dryRunReadsAndWritesNothing() {
    CliProcess cli;
    cli.start(QStringList{u"apply"_s, fileOf({1, 2, 99}), u"--dry-run"_s, u"--search"_s} +
              loopbackSearch(m_options.udpPort));
    const CliResult run = finishServing(cli);
    QCOMPARE(run.exitCode, 1);
    const QByteArray port = QByteArray::number(m_options.tcpPort).leftJustified(8);
    QCOMPARE(
        run.lines(),
        (QList<QByteArray>{
            "MAC                FROM             OLD-PORT  NEW-PORT  OLD-MODE    NEW-MODE    "
            "REASON",
            "00-90-A0-00-00-01  127.0.0.2        " + port + "  4901      tcp-server  udp-server  -",
            "00-90-A0-00-00-02  127.0.0.3        " + port + "  4902      tcp-server  udp-server  -",
            "00-90-A0-00-00-63  -                -         4999      -           udp-server  "
            "did not answer the search"}));
    for (int i = 0; i < kModules; ++i) {
        const Module& module = m_server->module(i);
        QCOMPARE(module.storedConfig().port, m_options.tcpPort);
        QCOMPARE(module.pendingConfig().port, m_options.tcpPort);
        int reads = 0;
        for (const LogEntry& entry : module.log()) {
            const auto command = writeCommand(entry);
            QVERIFY2(!command || *command == 0x0A,
                     qPrintable(u"module %1 got a write"_s.arg(i + 1)));
            reads += command.has_value();
        }
        // The read by MAC goes to every module; 1 and 2 must have had it.
        if (i < 2)
            QVERIFY(reads > 0);
    }
}

QTEST_GUILESS_MAIN(CliStopTest)
#include "cli_stop_test.moc"
