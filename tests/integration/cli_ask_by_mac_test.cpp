// Modules the search misses, asked by their MACs, over real sockets against
// the emulator: module 2 and 3 ignore the search request but answer a read.
// apply writes them as if the search had listed them and verifies each
// against what it stores; with nobody on the network one line says so.
#include "cli_run.h"
#include "sim_process.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace rmt::test;

class CliAskByMacTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void applyWritesTheModulesTheSearchMissed();
    void theAskedModuleKeepsItsAddress();
    void nobodyAnsweredIsOneLine();
    void readAndWriteByMacReachThem();

private:
    QTemporaryDir m_dir;
    SimProcess m_sim;
    quint16 m_udpPort = 0;
};

// Modules 2 and 3 hear the search and say nothing; module 3 keeps its port
// one higher than it is sent.
void CliAskByMacTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_udpPort = freePort();
    m_sim.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"3"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(freePort()), u"--fault"_s,
                          u"no-answer:discovery@2"_s, u"--fault"_s, u"no-answer:discovery@3"_s,
                          u"--fault"_s, u"saves-other:port@3"_s}),
             qPrintable(m_sim.error()));
}

void CliAskByMacTest::cleanupTestCase() {
    m_sim.stop();
}

void CliAskByMacTest::applyWritesTheModulesTheSearchMissed() {
    const QString file = writeTestFile(m_dir, u"site.csv"_s,
                                       "mac,port\n"
                                       "00-90-A0-00-00-01,4101\n"
                                       "00-90-A0-00-00-02,4102\n"
                                       "00-90-A0-00-00-03,4103\n"
                                       "00-90-A0-00-00-07,4107\n");
    const CliResult run = runCli(QStringList{u"apply"_s, file, u"--json"_s, u"--quiet"_s} +
                                 loopbackSearch(m_udpPort));
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> verdicts = run.objects();
    QCOMPARE(verdicts.size(), 4);
    const QStringList results{u"PASS"_s, u"PASS"_s, u"FAIL"_s, u"FAIL"_s};
    const QStringList reasons{{},
                              {},
                              u"read back differs: Port: written 4103, read 4104"_s,
                              u"did not answer the search or a read by its MAC"_s};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(verdicts[k][u"result"_s].toString(), results[k]);
        QCOMPARE(verdicts[k][u"reason"_s].toString(), reasons[k]);
    }
    QVERIFY2(!run.err.contains("no module answered"), run.err.constData());
    const QList<SimModuleState> state = m_sim.state();
    QCOMPARE(state[0].stored[u"port"_s], u"4101"_s);
    QCOMPARE(state[1].stored[u"port"_s], u"4102"_s);
    QCOMPARE(state[2].stored[u"port"_s], u"4104"_s);
}

// A module found by the ask is as listed for the checks before anything is
// sent: a new address it keeps is refused, and nothing is written.
void CliAskByMacTest::theAskedModuleKeepsItsAddress() {
    const QString file = writeTestFile(m_dir, u"taken.csv"_s,
                                       "mac,ip,port\n"
                                       "00-90-A0-00-00-01,127.0.0.3,4201\n"
                                       "00-90-A0-00-00-02,,4202\n");
    const QList<SimModuleState> before = m_sim.state();
    QCOMPARE(before.size(), 3);
    const CliResult run =
        runCli(QStringList{u"apply"_s, file, u"--quiet"_s} + loopbackSearch(m_udpPort));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("127.0.0.3") && run.err.contains("nothing was written"),
             run.err.constData());
    const QList<SimModuleState> after = m_sim.state();
    for (int k = 0; k < 2; ++k)
        QCOMPARE(after[k].stored, before[k].stored);
}

// No module at all on the port searched: one line says nobody answered,
// each module of the file still has its own FAIL, and the asking took its
// 3 s, not 3 s a module.
void CliAskByMacTest::nobodyAnsweredIsOneLine() {
    QByteArray text = "mac,port\n";
    for (int k = 0x20; k < 0x30; ++k)
        text += macOf(k).toLatin1() + ",4200\n";
    const QString file = writeTestFile(m_dir, u"absent.csv"_s, text);
    QElapsedTimer clock;
    clock.start();
    const CliResult run = runCli(QStringList{u"apply"_s, file, u"--json"_s, u"--quiet"_s} +
                                 loopbackSearch(freePort()));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err.count("no module answered the search"), 1);
    const QList<QJsonObject> verdicts = run.objects();
    QCOMPARE(verdicts.size(), 16);
    for (int k = 0; k < 16; ++k) {
        QCOMPARE(verdicts[k][u"mac"_s].toString(), macOf(0x20 + k));
        QCOMPARE(verdicts[k][u"result"_s].toString(), u"FAIL"_s);
        QCOMPARE(verdicts[k][u"reason"_s].toString(),
                 u"did not answer the search or a read by its MAC"_s);
    }
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
}

// read and write address the module by its MAC from the start: a module that
// ignores the search is read, and written and verified.
void CliAskByMacTest::readAndWriteByMacReachThem() {
    const CliResult read =
        runCli(QStringList{u"read"_s, macOf(2), u"--json"_s, u"--timeout"_s, u"3"_s} +
               loopbackSearch(m_udpPort));
    QCOMPARE(read.exitCode, 0);
    QCOMPARE(read.objects().size(), 1);
    QCOMPARE(read.objects()[0][u"mac"_s].toString(), macOf(2));
    const CliResult write = runCli(QStringList{u"write"_s, macOf(3), u"--port"_s, u"4303"_s} +
                                   loopbackSearch(m_udpPort));
    QCOMPARE(write.exitCode, 1);
    QVERIFY2(write.out.contains("FAIL"), write.out.constData());
    QCOMPARE(m_sim.state()[2].stored[u"port"_s], u"4304"_s);
}

QTEST_GUILESS_MAIN(CliAskByMacTest)
#include "cli_ask_by_mac_test.moc"
