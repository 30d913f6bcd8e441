// reader-module-cli apply on a file of five modules, one of which is not on
// the network and one of which keeps another value than it was sent:
// exactly those two fail, on screen, as JSON and in the report file.
#include "cli_run.h"
#include "sim_process.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace rmt::test;

// Runs apply against one emulator of four modules that both tests share, then compares the JSON
// verdicts, the emulator's stored values and the report with each other. Qt Test calls the slots
// in the order they are declared. The order matters here: badFileSendsNothing expects module 1 to
// still hold the port 4001 that the first test wrote. The emulator runs from initTestCase to
// cleanupTestCase, so whatever a test writes stays for the next.
class CliApplyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void failsExactlyTheMissingAndTheWrong();
    void badFileSendsNothing();

private:
    QString write(const QString& name, const QByteArray& text);
    QTemporaryDir m_dir;
    SimProcess m_sim;
    quint16 m_udpPort = 0;
    // The port the modules hold before the first write, which the report must show as old-port.
    quint16 m_tcpPort = 0;
};

// Modules 1 to 4 answer; module 3 keeps its gateway one higher than sent.
void CliApplyTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_udpPort = freePort();
    m_sim.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"4"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(m_tcpPort = freePort()), u"--fault"_s,
                          u"saves-other:gateway@3"_s}),
             qPrintable(m_sim.error()));
}

void CliApplyTest::cleanupTestCase() {
    m_sim.stop();
}

QString CliApplyTest::write(const QString& name, const QByteArray& text) {
    return writeTestFile(m_dir, name, text);
}

void CliApplyTest::failsExactlyTheMissingAndTheWrong() {
    // An empty cell leaves that item of the module alone. The absent module 07 stands before
    // module 4, so the run has to go on past a module that does not answer.
    const QString modules = write(u"modules.csv"_s, "mac,port,gateway,mode\n"
                                                    "00-90-A0-00-00-01,4001,127.0.0.1,\n"
                                                    "00-90-A0-00-00-02,4002,,tcp-client\n"
                                                    "00-90-A0-00-00-03,4003,127.0.0.1,\n"
                                                    "00-90-A0-00-00-07,4007,,\n"
                                                    "00-90-A0-00-00-04,4004,,udp-server\n");
    const QString report = m_dir.filePath(u"report.csv"_s);
    const CliResult run =
        runCli(QStringList{u"apply"_s, modules, u"--report"_s, report, u"--json"_s} +
               loopbackSearch(m_udpPort));
    // Status 1 means that modules failed; a file refused before any sending gives 2.
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> verdicts = run.objects();
    QCOMPARE(verdicts.size(), 5);
    const QStringList results{u"PASS"_s, u"PASS"_s, u"FAIL"_s, u"FAIL"_s, u"PASS"_s};
    const QStringList reasons{{},
                              {},
                              u"read back differs: Gateway: written 127.0.0.1, read 127.0.0.2"_s,
                              u"did not answer the search or a read by its MAC"_s,
                              {}};
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(verdicts[k][u"result"_s].toString(), results[k]);
        QCOMPARE(verdicts[k][u"reason"_s].toString(), reasons[k]);
    }
    QCOMPARE(verdicts[3][u"mac"_s].toString(), u"00-90-A0-00-00-07"_s);
    // The emulator's list counts its own modules from zero, so index 3 is module 4, while
    // verdicts[3] is the absent 07.
    QCOMPARE(m_sim.state()[3].stored[u"port"_s], u"4004"_s);

    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 7); // the heads, five modules, the last line feed
    // The as-built record: the address, then each item before and as written.
    const QByteArray port = QByteArray::number(m_tcpPort);
    QCOMPARE(lines[0], "mac,result,from,old-port,new-port,old-gateway,new-gateway,old-mode,"
                       "new-mode,reason");
    QCOMPARE(lines[3], "00-90-A0-00-00-03,FAIL,127.0.0.4," + port +
                           ",4003,127.0.0.1,127.0.0.1,,,\"read back differs: Gateway: written "
                           "127.0.0.1, read 127.0.0.2\"");
    // With no answer there is no address and no old value, but new-port still names the 4007 that
    // was asked for.
    QCOMPARE(lines[4], "00-90-A0-00-00-07,FAIL,,,4007,,,,,did not answer the search or a read by its MAC");
    QCOMPARE(lines[5],
             "00-90-A0-00-00-04,PASS,127.0.0.5," + port + ",4004,,,tcp-server,udp-server,");
}

// The first entry is sound and only the second has port 0, so module 1 keeping 4001 instead of
// 4100 shows that the whole file is checked before the first module is written.
void CliApplyTest::badFileSendsNothing() {
    const QString bad = write(u"bad.json"_s, "[{\"mac\": \"00-90-A0-00-00-01\", \"port\": 4100},\n"
                                             " {\"mac\": \"00-90-A0-00-00-02\", \"port\": 0}]");
    const CliResult run = runCli(QStringList{u"apply"_s, bad} + loopbackSearch(m_udpPort));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("line 2"), run.err.constData());
    QCOMPARE(m_sim.state()[0].stored[u"port"_s], u"4001"_s);

    const CliResult missing =
        runCli(QStringList{u"apply"_s, m_dir.filePath(u"none.csv"_s)} + loopbackSearch(m_udpPort));
    QCOMPARE(missing.exitCode, 2);
    QVERIFY(missing.err.contains("none.csv"));
}

QTEST_GUILESS_MAIN(CliApplyTest)
#include "cli_apply_test.moc"
