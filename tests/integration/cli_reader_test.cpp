// reader-module-cli reader, relay and sweep against emulated modules on
// loopback: cards answered with the buzzer, relay states from the module's
// answer, the hosts that accept, and Ctrl+C ending a command cleanly.
#include "cli_run.h"
#include "sim_process.h"

#include <QElapsedTimer>
#include <csignal>

using namespace Qt::StringLiterals;
using namespace rmt::test;

class CliReaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void readerPrintsIdAndCards();
    void readerNotListening();
    void ctrlCEndsCleanly();
    void relayStatesFromTheAnswer();
    void relayWithoutValidAnswer();
    void sweepFindsTheListeningHosts();

private:
    QStringList reader(int module) const {
        return {u"127.0.0.%1"_s.arg(module + 1), u"--reader-port"_s, QString::number(m_tcpPort)};
    }
    SimProcess m_sim;
    quint16 m_tcpPort = 0;
};

// Module 2 does not listen; module 3 never answers a relay read.
void CliReaderTest::initTestCase() {
    m_tcpPort = freePort();
    m_sim.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"3"_s, u"--udp-port"_s, QString::number(freePort()),
                          u"--tcp-port"_s, QString::number(m_tcpPort), u"--fault"_s,
                          u"refuse-tcp@2"_s, u"--fault"_s, u"no-answer:relay-read@3"_s}),
             qPrintable(m_sim.error()));
}

void CliReaderTest::cleanupTestCase() {
    m_sim.stop();
}

void CliReaderTest::readerPrintsIdAndCards() {
    CliProcess cli;
    cli.start(QStringList{u"reader"_s} + reader(1) +
              QStringList{u"--count"_s, u"2"_s, u"--json"_s});
    QVERIFY(cli.process().waitForReadyRead(5000)); // the device ID: the link stands
    // One card at a time: a chunk replaces the one before it in the receive buffer.
    m_sim.command(u"card 1 12345678"_s);
    QVERIFY(cli.process().waitForReadyRead(5000));
    m_sim.command(u"card 1 1234567890"_s);
    const CliResult run = cli.finish(5000);
    QVERIFY2(run.exitCode == 0, run.out + run.err);
    const QList<QJsonObject> lines = run.objects();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0][u"device-id"_s].toString(), u"01-0A-FF-10-01"_s);
    QCOMPARE(lines[1][u"card"_s].toString(), u"12345678"_s);
    QCOMPARE(lines[2][u"card"_s].toString(), u"1234567890"_s);
    QVERIFY(lines[2][u"time"_s].toString().endsWith(u'Z'));
    QCOMPARE(m_sim.state()[0].module[u"buzzer"_s], u"2"_s);
}

void CliReaderTest::readerNotListening() {
    const CliResult run =
        runCli(QStringList{u"reader"_s} + reader(2) + QStringList{u"--seconds"_s, u"5"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("no connection to the reader at 127.0.0.3"), run.err.constData());
}

void CliReaderTest::ctrlCEndsCleanly() {
    CliProcess cli;
    cli.start(QStringList{u"reader"_s} + reader(1));
    QProcess& process = cli.process();
    QElapsedTimer clock;
    clock.start();
    while (process.bytesAvailable() == 0 && clock.elapsed() < 5000)
        process.waitForReadyRead(100);
    QVERIFY(process.bytesAvailable() > 0);
    QVERIFY(m_sim.state()[0].module[u"connections"_s].toInt() >= 1);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    const CliResult run = cli.finish(5000);
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.state()[0].module[u"connections"_s], u"0"_s, 3000);
}

void CliReaderTest::relayStatesFromTheAnswer() {
    const CliResult on =
        runCli(QStringList{u"relay"_s} + reader(1) + QStringList{u"3"_s, u"on"_s, u"--json"_s});
    QCOMPARE(on.exitCode, 0);
    QCOMPARE(on.objects().size(), 1);
    QCOMPARE(on.objects()[0][u"relay"_s].toInt(), 3);
    QCOMPARE(on.objects()[0][u"state"_s].toString(), u"on"_s);

    const CliResult refresh =
        runCli(QStringList{u"relay"_s} + reader(1) + QStringList{u"refresh"_s, u"--json"_s});
    QCOMPARE(refresh.exitCode, 0);
    const QList<QJsonObject> states = refresh.objects();
    QCOMPARE(states.size(), 8);
    for (int k = 0; k < 8; ++k)
        QCOMPARE(states[k][u"state"_s].toString(), k == 2 ? u"on"_s : u"off"_s);

    const CliResult off =
        runCli(QStringList{u"relay"_s} + reader(1) + QStringList{u"3"_s, u"off"_s});
    QCOMPARE(off.exitCode, 0);
    QVERIFY2(off.out.contains("3      off"), off.out.constData());
}

void CliReaderTest::relayWithoutValidAnswer() {
    const CliResult run =
        runCli(QStringList{u"relay"_s} + reader(3) + QStringList{u"5"_s, u"read"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("no valid answer from 127.0.0.4"), run.err.constData());
}

void CliReaderTest::sweepFindsTheListeningHosts() {
    const CliResult run = runCli({u"sweep"_s, u"127.0.0"_s, u"--first"_s, u"1"_s, u"--last"_s,
                                  u"6"_s, u"--parallel"_s, u"3"_s, u"--time"_s, u"300"_s,
                                  u"--reader-port"_s, QString::number(m_tcpPort), u"--json"_s});
    QCOMPARE(run.exitCode, 0);
    QStringList hosts;
    for (const QJsonObject& host : run.objects())
        hosts << host[u"ip"_s].toString();
    hosts.sort();
    QCOMPARE(hosts, (QStringList{u"127.0.0.2"_s, u"127.0.0.4"_s}));
}

QTEST_GUILESS_MAIN(CliReaderTest)
#include "cli_reader_test.moc"
