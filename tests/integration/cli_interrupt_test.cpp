// reader-module-cli apply cut short or kept from its output, against the
// emulator: Ctrl+C in the middle of a batch exits 130 and leaves the modules
// after it untouched and told NOT-STARTED; a standard output or report that
// cannot be written fails the command with a message; a report that would
// overwrite the input and a dry run send nothing.
#include "cli_run.h"
#include "sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

using namespace Qt::StringLiterals;
using namespace rmt::test;

class CliInterruptTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ctrlCLeavesTheRestNotStarted();
    void unwritableOutputFails_data();
    void unwritableOutputFails();
    void sendsNothing_data();
    void sendsNothing();

private:
    QString write(const QString& name, const QByteArray& text);
    QStringList search() const { return loopbackSearch(m_udpPort); }
    QTemporaryDir m_dir;
    SimProcess m_sim;
    quint16 m_udpPort = 0;
};

// Module 1 takes the port item in and never acknowledges it.
void CliInterruptTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_udpPort = freePort();
    m_sim.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"4"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(freePort()), u"--fault"_s,
                          u"no-answer:port@1"_s}),
             qPrintable(m_sim.error()));
}

void CliInterruptTest::cleanupTestCase() {
    m_sim.stop();
}

QString CliInterruptTest::write(const QString& name, const QByteArray& text) {
    return writeTestFile(m_dir, name, text);
}

void CliInterruptTest::ctrlCLeavesTheRestNotStarted() {
    QByteArray text = "mac,port\n";
    for (int k = 1; k <= 4; ++k)
        text += macOf(k).toUtf8() + ",490" + QByteArray::number(k) + "\n";
    CliProcess cli;
    cli.start(
        QStringList{u"apply"_s, write(u"all.csv"_s, text), u"--parallel"_s, u"1"_s, u"--json"_s} +
        search());
    // Ctrl+C once module 1 holds the port it will never acknowledge.
    QElapsedTimer waited;
    waited.start();
    while (m_sim.state().value(0).pending[u"port"_s] != u"4901"_s && waited.elapsed() < 10000)
        QTest::qWait(50);
    QCOMPARE(m_sim.state().value(0).pending[u"port"_s], u"4901"_s);
    ::kill(pid_t(cli.process().processId()), SIGINT);
    const CliResult run = cli.finish(20000);

    QCOMPARE(run.exitCode, 130);
    const QList<QJsonObject> verdicts = run.objects();
    QCOMPARE(verdicts.size(), 4);
    // The write under way goes on to its own end.
    QCOMPARE(verdicts[0][u"result"_s].toString(), u"FAIL"_s);
    QCOMPARE(verdicts[0][u"reason"_s].toString(), u"no acknowledgement of port after 10 tries"_s);
    const QList<SimModuleState> after = m_sim.state();
    for (int k = 1; k < 4; ++k) {
        QCOMPARE(verdicts[k][u"mac"_s].toString(), macOf(k + 1));
        QCOMPARE(verdicts[k][u"result"_s].toString(), u"NOT-STARTED"_s);
        QCOMPARE(after[k].pending[u"port"_s], after[k].stored[u"port"_s]);
        QVERIFY(after[k].stored[u"port"_s] != u"490%1"_s.arg(k + 1));
    }
}

void CliInterruptTest::unwritableOutputFails_data() {
    QTest::addColumn<bool>("toStandardOutput");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("standard output")
        << true << QByteArray("cannot write to standard output: No space");
    QTest::newRow("report") << false
                            << QByteArray("cannot write the report file /dev/full: No space");
}

void CliInterruptTest::unwritableOutputFails() {
    QFETCH(bool, toStandardOutput);
    QFETCH(QByteArray, message);
    const QString port = toStandardOutput ? u"4912"_s : u"4922"_s;
    const QString file =
        write(u"two.csv"_s, "mac,port\n" + macOf(2).toUtf8() + "," + port.toUtf8());
    CliProcess cli;
    QStringList arguments{u"apply"_s, file};
    if (toStandardOutput)
        cli.process().setStandardOutputFile(u"/dev/full"_s);
    else
        arguments << u"--report"_s << u"/dev/full"_s;
    cli.start(arguments + search());
    const CliResult run = cli.finish();
    // A report that takes no header is refused before anything is sent.
    QCOMPARE(run.exitCode, toStandardOutput ? 1 : 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    QCOMPARE(run.err.count("cannot write"), 1);
    // The module is written when only standard output fails; a report
    // that takes no header stops the batch before it begins.
    QCOMPARE(m_sim.state().value(1).stored[u"port"_s] == port, toStandardOutput);
}

void CliInterruptTest::sendsNothing_data() {
    QTest::addColumn<bool>("dryRun");
    QTest::newRow("report onto the input") << false;
    QTest::newRow("dry run") << true;
}

void CliInterruptTest::sendsNothing() {
    QFETCH(bool, dryRun);
    const QString file =
        write(u"three.csv"_s, "mac,port,mode\n" + macOf(3).toUtf8() + ",4933,udp-server\n" +
                                  macOf(4).toUtf8() + ",4944,\n");
    const QList<SimModuleState> before = m_sim.state();
    const QStringList options = dryRun
                                    ? QStringList{u"--dry-run"_s, u"--json"_s}
                                    : QStringList{u"--report"_s, m_dir.filePath(u"./three.csv"_s)};
    const CliResult run = runCli(QStringList{u"apply"_s, file} + options + search());
    const QList<SimModuleState> after = m_sim.state();
    for (int k = 0; k < 4; ++k)
        QCOMPARE(after[k].pending, before[k].pending);
    if (!dryRun) {
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("is the file the modules are read from"), run.err.constData());
        QFile input(file);
        QVERIFY(input.open(QIODevice::ReadOnly));
        QVERIFY(input.readAll().startsWith("mac,port,mode\n"));
        return;
    }
    QCOMPARE(run.exitCode, 0);
    QStringList frames;
    for (const QJsonObject& frame : run.objects())
        frames << frame[u"mac"_s].toString() + u' ' + frame[u"item"_s].toString() + u' ' +
                      frame[u"bytes"_s].toString().left(17);
    QCOMPARE(frames, (QStringList{macOf(3) + u" mode 01 90 A0 00 00 03"_s,
                                  macOf(3) + u" port 01 90 A0 00 00 03"_s,
                                  macOf(3) + u" save 01 90 A0 00 00 03"_s,
                                  macOf(4) + u" port 01 90 A0 00 00 04"_s,
                                  macOf(4) + u" save 01 90 A0 00 00 04"_s}));
}

QTEST_GUILESS_MAIN(CliInterruptTest)
#include "cli_interrupt_test.moc"
