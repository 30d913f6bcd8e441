// A site's backup and its restore against the emulator: read --all --json
// prints one record a line, without the password; after other values were
// written, apply takes that output back as it is, passes every module and
// leaves each module's stored settings as they were.
#include "cli_run.h"
#include "sim_process.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace rmt::test;

// All test functions share one emulator: initTestCase starts it, and the test's commands change
// its modules, so the snapshots taken along the way are what later states are measured against.
class CliRestoreTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void restoreGivesBackTheStoredValues();

private:
    QString write(const QString& name, const QByteArray& text);
    QList<QMap<QString, QString>> stored();
    QTemporaryDir m_dir;
    SimProcess m_sim;
    // The emulator listens on this port and every CLI run searches on it, so it has to be chosen
    // before either starts.
    quint16 m_udpPort = 0;
};

void CliRestoreTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_udpPort = freePort();
    m_sim.dropErrorOutput();
    // The password is given a recognisable value because the test later looks for that very text
    // in the backup output.
    QVERIFY2(m_sim.start({u"--modules"_s, u"3"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(freePort()), u"--user-name"_s,
                          u"installer"_s, u"--password"_s, u"s3cretpw"_s}),
             qPrintable(m_sim.error()));
}

void CliRestoreTest::cleanupTestCase() {
    m_sim.stop();
}

QString CliRestoreTest::write(const QString& name, const QByteArray& text) {
    return writeTestFile(m_dir, name, text);
}

// Takes a fresh snapshot on each call, one map per module in the order state() reports them.
// Comparing snapshots by index relies on that order staying the same.
QList<QMap<QString, QString>> CliRestoreTest::stored() {
    QList<QMap<QString, QString>> all;
    for (const SimModuleState& module : m_sim.state())
        all << module.stored;
    return all;
}

void CliRestoreTest::restoreGivesBackTheStoredValues() {
    const QList<QMap<QString, QString>> before = stored();
    QCOMPARE(before.size(), 3);

    const CliResult backup =
        runCli(QStringList{u"read"_s, u"--all"_s, u"--json"_s} + loopbackSearch(m_udpPort));
    QVERIFY2(backup.exitCode == 0, backup.err.constData());
    const QList<QJsonObject> records = backup.objects();
    QCOMPARE(records.size(), 3);
    QStringList macs;
    for (const QJsonObject& record : records) {
        macs << record[u"mac"_s].toString();
        QCOMPARE(record[u"user"_s].toString(), u"installer"_s);
        // toBool(false) turns a missing or non-boolean field into false, so only a literal JSON
        // true passes; a password printed as text would fail here.
        QCOMPARE(record[u"password"_s].toBool(false), true);
    }
    // Sorting removes any dependence on the order of the records; the expected MACs, ending in 01,
    // 02 and 03, are already ascending.
    macs.sort();
    QCOMPARE(macs, (QStringList{macOf(1), macOf(2), macOf(3)}));
    QVERIFY(!backup.out.contains("s3cretpw"));
    const QString saved = write(u"site.jsonl"_s, backup.out);

    QByteArray changes = "mac,mode,port,peer-ip,gateway,mask,assign\n";
    // For k = 1 the row starts 00-90-A0-00-00-01,udp-client,6001, so each module gets a port of
    // its own.
    for (int k = 1; k <= 3; ++k)
        changes += macOf(k).toUtf8() + ",udp-client," + QByteArray::number(6000 + k) +
                   ",127.0.0.77,127.0.0.9,255.0.0.0,static\n";
    const CliResult changed = runCli(QStringList{u"apply"_s, write(u"changes.csv"_s, changes)} +
                                     loopbackSearch(m_udpPort));
    QVERIFY2(changed.exitCode == 0, (changed.out + changed.err).constData());
    const QList<QMap<QString, QString>> between = stored();
    // Here k counts from 0, unlike the loop that built the rows: between[0] is module 1 and must
    // hold port 6001.
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(between[k][u"port"_s], QString::number(6001 + k));
        // Proves the stored state really moved; otherwise the final comparison would pass even if
        // the restore wrote nothing.
        QVERIFY(between[k] != before[k]);
    }

    const CliResult restored =
        runCli(QStringList{u"apply"_s, saved, u"--json"_s} + loopbackSearch(m_udpPort));
    QVERIFY2(restored.exitCode == 0, (restored.out + restored.err).constData());
    const QList<QJsonObject> verdicts = restored.objects();
    QCOMPARE(verdicts.size(), 3);
    for (const QJsonObject& verdict : verdicts)
        QCOMPARE(verdict[u"result"_s].toString(), u"PASS"_s);
    // Compares the whole maps, so a setting that the restore altered by mistake fails too, not
    // just the columns changed above.
    QCOMPARE(stored(), before);
}

QTEST_GUILESS_MAIN(CliRestoreTest)
#include "cli_restore_test.moc"
