// Modules on one address against the emulator: discover tells them in text
// and JSON, and apply refuses a file that would make two of them, with
// nothing written; --force lets a module take an address that one outside
// the file holds, never one address for two modules of the file.
#include "cli_run.h"
#include "sim_process.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace rmt::test;

namespace {

const QString kSharer = u"00-90-A0-00-01-01"_s; // the second emulator's module, on 127.0.0.3

} // namespace

// The slots run in the order declared and share both emulators. The forced write comes last
// because it changes what module 1 has stored; the slots before it count on the starting
// addresses.
class CliConflictTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void discoverMarksSharedAddresses();
    void applyRefusesConflicts_data();
    void applyRefusesConflicts();
    void forceWritesOverAnAddressOutsideTheFile();

private:
    QString write(const QByteArray& text);
    // One search covers both emulators, since they are started on the same UDP port.
    QStringList search() const { return loopbackSearch(m_udpPort); }
    QTemporaryDir m_dir;
    SimProcess m_sim;
    SimProcess m_sharer;
    quint16 m_udpPort = 0;
    // Raised before each use, so the first file is file1.csv and no test overwrites another's.
    int m_files = 0;
};

// Modules 1 to 3 on 127.0.0.2 to .4; a fourth on 127.0.0.3 beside module 2.
void CliConflictTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_udpPort = freePort();
    m_sim.dropErrorOutput();
    m_sharer.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"3"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(freePort())}),
             qPrintable(m_sim.error()));
    QVERIFY2(
        m_sharer.start({u"--first-address"_s, u"127.0.0.3"_s, u"--mac"_s, kSharer, u"--udp-port"_s,
                        QString::number(m_udpPort), u"--tcp-port"_s, QString::number(freePort())}),
        qPrintable(m_sharer.error()));
}

void CliConflictTest::cleanupTestCase() {
    m_sharer.stop();
    m_sim.stop();
}

QString CliConflictTest::write(const QByteArray& text) {
    return writeTestFile(m_dir, u"file%1.csv"_s.arg(++m_files), text);
}

void CliConflictTest::discoverMarksSharedAddresses() {
    const CliResult json = runCli(QStringList{u"discover"_s, u"--json"_s} + search());
    QCOMPARE(json.exitCode, 0);
    // Keyed by MAC because the address cannot tell module 2 from the sharer. Two records for one
    // MAC would fold into one, so the size of 4 counts distinct modules: three plus the sharer.
    QMap<QString, QJsonObject> byMac;
    for (const QJsonObject& found : json.objects())
        byMac.insert(found[u"mac"_s].toString(), found);
    QCOMPARE(byMac.size(), 4);
    // The whole array is compared: each of the two names the other and not itself.
    QCOMPARE(byMac[macOf(2)][u"same-address"_s].toArray(), QJsonArray{kSharer});
    QCOMPARE(byMac[kSharer][u"same-address"_s].toArray(), QJsonArray{macOf(2)});
    // A module alone on its address has no such key at all, not an empty array.
    QVERIFY(!byMac[macOf(1)].contains(u"same-address"_s));
    QVERIFY(!byMac[macOf(3)].contains(u"same-address"_s));

    const CliResult plain = runCli(QStringList{u"discover"_s} + search());
    QCOMPARE(plain.exitCode, 0);
    const QList<QByteArray> lines = plain.lines();
    for (const QString& mac : {macOf(2), kSharer}) {
        const QString other = mac == kSharer ? macOf(2) : kSharer;
        const auto row = std::find_if(lines.begin(), lines.end(), [&](const QByteArray& line) {
            return line.startsWith("127.0.0.3 ") && line.contains(mac.toUtf8());
        });
        // The note stands on the line below the module's row, so that line must exist before
        // row[1] is read.
        QVERIFY2(row != lines.end() && row + 1 != lines.end(), plain.out.constData());
        QCOMPARE(row[1].trimmed(), "same address as " + other.toUtf8());
    }
    // One note for each of the two sharers; a third would mean module 1 or 3 was marked as well.
    QCOMPARE(plain.out.count("same address as"), 2);
}

void CliConflictTest::applyRefusesConflicts_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QByteArray>("message");
    const QByteArray m1 = macOf(1).toUtf8(), m2 = macOf(2).toUtf8(), m3 = macOf(3).toUtf8();
    QTest::newRow("one new address for two modules")
        << "mac,ip\n" + m1 + ",127.0.0.50\n" + m2 + ",127.0.0.50\n"
        << false << "which line 2 gives " + m1 + " too";
    QTest::newRow("the same, forced") << "mac,ip\n" + m1 + ",127.0.0.51\n" + m3 + ",127.0.0.51\n"
                                      << true << "which line 2 gives " + m1 + " too";
    // Module 3 starts on 127.0.0.4. The file alone holds no clash; it shows only against the
    // modules on the network.
    QTest::newRow("the address of a module outside the file")
        << "mac,ip,port\n" + m1 + ",127.0.0.4,4100\n"
        << false << "the address of " + m3 + ", which is not in the file";
}

void CliConflictTest::applyRefusesConflicts() {
    QFETCH(QByteArray, file);
    QFETCH(bool, force);
    QFETCH(QByteArray, message);
    // Compared with the state just before the run, not with fixed values, so a row does not depend
    // on those before it.
    const QList<SimModuleState> before = m_sim.state();
    QStringList arguments{u"apply"_s, write(file)};
    if (force)
        arguments << u"--force"_s;
    const CliResult run = runCli(arguments + search());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    QVERIFY(run.out.isEmpty());
    const QList<SimModuleState> after = m_sim.state();
    QCOMPARE(after.size(), before.size());
    // Pending values are compared too: an item sent but never saved would leave the stored ones
    // unchanged.
    for (qsizetype k = 0; k < after.size(); ++k) {
        QCOMPARE(after[k].stored, before[k].stored);
        QCOMPARE(after[k].pending, before[k].pending);
    }
}

void CliConflictTest::forceWritesOverAnAddressOutsideTheFile() {
    // The same kind of clash as the last refused row, with module 3's address, but another port,
    // 4200.
    const QString path = write("mac,ip,port\n" + macOf(1).toUtf8() + ",127.0.0.4,4200\n");
    const CliResult run =
        runCli(QStringList{u"apply"_s, path, u"--force"_s, u"--json"_s} + search());
    QVERIFY2(run.exitCode == 0, (run.out + run.err).constData());
    // value(0) gives an empty object when nothing was printed, so the comparison fails instead of
    // reading past the list.
    QCOMPARE(run.objects().value(0).value(u"result"_s).toString(), u"PASS"_s);
    QCOMPARE(m_sim.state()[0].stored[u"local"_s], u"127.0.0.4"_s);
    QCOMPARE(m_sim.state()[0].stored[u"port"_s], u"4200"_s);
}

QTEST_GUILESS_MAIN(CliConflictTest)
#include "cli_conflict_test.moc"
