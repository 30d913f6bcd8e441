// reader-module-cli apply on many modules at once: seven modules, two of
// them on one address (a second emulator shares it), one that loses what it
// hears, one that restarts after Save and one that keeps another port than
// it was sent. At every parallelism each verdict is the module's own, in the
// file's order, and each PASS is a value the module holds.
#include "cli_run.h"
#include "sim_process.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace rmt::test;

namespace {

// Writes one file of seven modules at three settings of --parallel and holds each verdict against
// what the emulators stored. Two emulators listen on the same UDP port: m_sim has modules 1 to 6
// and m_sharer has one more, on the address of module 2. Both keep their state from one data row
// to the next, so each row sends ports of its own. storedPort hides from the test which emulator a
// MAC belongs to.
const QString kSharer = u"00-90-A0-00-01-01"_s; // the second emulator's module, on 127.0.0.3

} // namespace

class CliBatchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyModuleGetsItsOwnVerdict_data();
    void everyModuleGetsItsOwnVerdict();

private:
    QString storedPort(const QString& mac);
    QTemporaryDir m_dir;
    SimProcess m_sim;
    SimProcess m_sharer;
    quint16 m_udpPort = 0;
};

void CliBatchTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_udpPort = freePort();
    m_sim.dropErrorOutput();
    m_sharer.dropErrorOutput();
    QVERIFY2(
        m_sim.start({u"--modules"_s, u"6"_s, u"--udp-port"_s, QString::number(m_udpPort),
                     u"--tcp-port"_s, QString::number(freePort()), u"--fault"_s, u"drop-in=30@2"_s,
                     u"--fault"_s, u"saves-other:port@4"_s, u"--fault"_s, u"restart=1500@5"_s}),
        qPrintable(m_sim.error()));
    // The UDP port is the one m_sim uses, so that one search reaches both emulators; the TCP port
    // is a separate one.
    QVERIFY2(
        m_sharer.start({u"--first-address"_s, u"127.0.0.3"_s, u"--mac"_s, kSharer, u"--udp-port"_s,
                        QString::number(m_udpPort), u"--tcp-port"_s, QString::number(freePort())}),
        qPrintable(m_sharer.error()));
}

void CliBatchTest::cleanupTestCase() {
    m_sharer.stop();
    m_sim.stop();
}

QString CliBatchTest::storedPort(const QString& mac) {
    if (mac == kSharer)
        return m_sharer.state().value(0).stored[u"port"_s];
    for (const SimModuleState& module : m_sim.state())
        if (module.module[u"mac"_s] == mac)
            return module.stored[u"port"_s];
    return {};
}

// The bases lie 100 apart, so a port left over from an earlier row cannot pass for one written in
// this row: module 6 is sent 5100, then 5200, then 5300.
void CliBatchTest::everyModuleGetsItsOwnVerdict_data() {
    QTest::addColumn<QStringList>("parallel");
    QTest::addColumn<int>("base");
    QTest::newRow("one after another") << QStringList{u"--parallel"_s, u"1"_s} << 5100;
    QTest::newRow("four at once") << QStringList{u"--parallel"_s, u"4"_s} << 5200;
    QTest::newRow("the default") << QStringList{} << 5300;
}

void CliBatchTest::everyModuleGetsItsOwnVerdict() {
    QFETCH(QStringList, parallel);
    QFETCH(int, base);
    // Neither in MAC nor in address order, so verdicts sorted by either would not match. Module 2
    // and the sharer of its address are neighbours among the first four.
    const QStringList macs{macOf(6), macOf(2), kSharer, macOf(1), macOf(4), macOf(3), macOf(5)};
    QByteArray text = "mac,port,mode\n";
    // Row k gets port base + k, so no two modules are sent the same one and a mixed-up write
    // shows. With base 5100, module 2 at k = 1 gets 5101 and tcp-client.
    for (int k = 0; k < macs.size(); ++k)
        text += u"%1,%2,%3\n"_s.arg(macs[k])
                    .arg(base + k)
                    .arg(k % 2 ? u"tcp-client"_s : u"udp-server"_s)
                    .toUtf8();
    const QString path = writeTestFile(m_dir, QString::number(base) + u".csv"_s, text);
    QVERIFY(!path.isEmpty());

    const CliResult run = runCli(
        QStringList{u"apply"_s, path, u"--json"_s} + parallel + loopbackSearch(m_udpPort), 90000);
    // Module 4 fails at every parallelism, so the status is 1 even though the other six pass.
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> verdicts = run.objects();
    QCOMPARE(verdicts.size(), macs.size());
    for (int k = 0; k < macs.size(); ++k) {
        const QString mac = macs[k];
        const QString written = QString::number(base + k);
        QCOMPARE(verdicts[k][u"mac"_s].toString(), mac);
        // Module 4 acknowledges its port but stores another, so both the read back and the
        // emulator's state must differ from what was sent.
        if (mac == macOf(4)) {
            QCOMPARE(verdicts[k][u"result"_s].toString(), u"FAIL"_s);
            QVERIFY2(verdicts[k][u"reason"_s].toString().startsWith(u"read back differs: Port"_s),
                     qPrintable(verdicts[k][u"reason"_s].toString()));
            QVERIFY(storedPort(mac) != written);
        } else {
            QVERIFY2(verdicts[k][u"result"_s].toString() == u"PASS"_s,
                     qPrintable(mac + u": "_s + verdicts[k][u"reason"_s].toString()));
            QCOMPARE(storedPort(mac), written);
        }
    }
}

QTEST_GUILESS_MAIN(CliBatchTest)
#include "cli_batch_test.moc"
