// Two modules on one MAC against the emulator: discover marks them, read,
// write and apply refuse the MAC with nothing written, --force --at writes the
// one named and no other; write refuses an --ip another module has.
#include "cli_run.h"
#include "sim_process.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace rmt::test;

namespace {

const QString kTwin = u"127.0.0.50"_s; // the second emulator's module, on module 1's MAC

} // namespace

// Two emulators run side by side for all the tests. Qt Test calls the slots in declaration order,
// so the one successful write comes last, after the discovery and refusal checks.
class CliSameMacTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void discoverMarksSharedMacs();
    void refusedWithNothingWritten_data();
    void refusedWithNothingWritten();
    void forceAtWritesThatOneOnly();

private:
    // Built anew for each run, since loopbackSearch picks a free reply port every time it is
    // called.
    QStringList search() const { return loopbackSearch(m_udpPort); }
    // Indexes 0 and 1 are the first emulator's modules and index 2 is the twin; this fixed order
    // lets two snapshots be compared index by index.
    QList<SimModuleState> stateOfAll() { return m_sim.state() + m_twin.state(); }
    QTemporaryDir m_dir;
    SimProcess m_sim;
    SimProcess m_twin;
    quint16 m_udpPort = 0;
};

// Modules 1 and 2 on 127.0.0.2 and .3; a third on 127.0.0.50 with module 1's MAC.
void CliSameMacTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_udpPort = freePort();
    m_sim.dropErrorOutput();
    m_twin.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"2"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(freePort())}),
             qPrintable(m_sim.error()));
    // The twin uses the same UDP port as the first emulator, at another address, so that one
    // search reaches both; its TCP port is its own.
    QVERIFY2(
        m_twin.start({u"--first-address"_s, kTwin, u"--mac"_s, macOf(1), u"--udp-port"_s,
                      QString::number(m_udpPort), u"--tcp-port"_s, QString::number(freePort())}),
        qPrintable(m_twin.error()));
}

void CliSameMacTest::cleanupTestCase() {
    m_twin.stop();
    m_sim.stop();
}

void CliSameMacTest::discoverMarksSharedMacs() {
    const CliResult json = runCli(QStringList{u"discover"_s, u"--json"_s} + search());
    QCOMPARE(json.exitCode, 0);
    QMap<QString, QJsonObject> byIp;
    // Keyed by address because the MAC is not unique here: keyed by MAC, the two modules sharing
    // one would collapse into a single entry and the count would be 2.
    for (const QJsonObject& found : json.objects())
        byIp.insert(found[u"ip"_s].toString(), found);
    QCOMPARE(byIp.size(), 3);
    QCOMPARE(byIp[u"127.0.0.2"_s][u"same-mac"_s].toArray(), QJsonArray{kTwin});
    QCOMPARE(byIp[kTwin][u"same-mac"_s].toArray(), QJsonArray{u"127.0.0.2"_s});
    // The module with a MAC of its own must lack the field altogether, not carry an empty array.
    QVERIFY(!byIp[u"127.0.0.3"_s].contains(u"same-mac"_s));
    QVERIFY(!byIp[kTwin].contains(u"same-address"_s));

    const CliResult plain = runCli(QStringList{u"discover"_s} + search());
    QCOMPARE(plain.exitCode, 0);
    const QList<QByteArray> lines = plain.lines();
    // The mark has to go both ways, so each of the two addresses is checked for a note naming the
    // other.
    for (const auto& [ip, other] : {std::pair{u"127.0.0.2"_s, kTwin}, {kTwin, u"127.0.0.2"_s}}) {
        const auto row = std::find_if(lines.begin(), lines.end(), [&](const QByteArray& line) {
            return line.startsWith(ip.toUtf8() + ' ');
        });
        // The note is expected on the line after the row, so that line must exist before row[1] is
        // read.
        QVERIFY2(row != lines.end() && row + 1 != lines.end(), plain.out.constData());
        QCOMPARE(row[1].trimmed(), "same MAC as " + other.toUtf8());
    }
    QCOMPARE(plain.out.count("same MAC as"), 2);
}

void CliSameMacTest::refusedWithNothingWritten_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // a pattern
    const QString m1 = macOf(1), m2 = macOf(2);
    // The addresses in the order they answered.
    const QString both = m1 + u" answers from (127\\.0\\.0\\.2 and 127\\.0\\.0\\.50|"_s +
                         u"127\\.0\\.0\\.50 and 127\\.0\\.0\\.2): "_s;
    const QString file = writeTestFile(m_dir, u"one.csv"_s, "mac,port\n" + m1.toUtf8() + ",4100\n");
    QTest::newRow("read") << QStringList{u"read"_s, m1} << both;
    QTest::newRow("write") << QStringList{u"write"_s, m1, u"--port"_s, u"4100"_s} << both;
    // --force alone does not say which of the two modules is meant, so the refusal is the same as
    // without it.
    QTest::newRow("write --force without --at")
        << QStringList{u"write"_s, m1, u"--port"_s, u"4100"_s, u"--force"_s} << both;
    QTest::newRow("write --force --at an address it did not answer from")
        << QStringList{u"write"_s,   m1,        u"--port"_s,   u"4100"_s,
                       u"--force"_s, u"--at"_s, u"127.0.0.3"_s}
        << u"--at 127\\.0\\.0\\.3 is not one of them, nothing was sent"_s;
    QTest::newRow("apply") << QStringList{u"apply"_s, file} << both;
    QTest::newRow("apply --force") << QStringList{u"apply"_s, file, u"--force"_s} << both;
    // Module 2's MAC is unique, so this refusal comes from the new address alone, and the message
    // names the MAC of the module already there.
    QTest::newRow("write --ip of another module")
        << QStringList{u"write"_s, m2, u"--ip"_s, kTwin, u"--port"_s, u"4100"_s}
        << u"--ip 127\\.0\\.0\\.50 is the address of "_s + m1 +
               u" \\(--force writes it all the same\\); nothing was sent"_s;
    // The pattern is just the option's name, so the wording around it is left open.
    QTest::newRow("write --assign, which no item writes")
        << QStringList{u"write"_s, m2, u"--assign"_s, u"dhcp"_s} << u"--assign"_s;
}

void CliSameMacTest::refusedWithNothingWritten() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Taken afresh for every data row, so each command is judged only by what it changed itself.
    const QList<SimModuleState> before = stateOfAll();
    const CliResult run = runCli(arguments + search());
    QCOMPARE(run.exitCode, 2);
    // The pattern is searched for anywhere in standard error, so other text around the message
    // does not fail the row.
    QVERIFY2(QRegularExpression(message).match(QString::fromUtf8(run.err)).hasMatch(),
             run.err.constData());
    QVERIFY2(run.out.isEmpty(), run.out.constData());
    const QList<SimModuleState> after = stateOfAll();
    // Confirms that both emulators still report all their modules before the loop compares them.
    QCOMPARE(after.size(), 3);
    for (qsizetype k = 0; k < after.size(); ++k) {
        QCOMPARE(after[k].stored, before[k].stored);
        // Pending values are compared as well as stored ones, so a change that reached only the
        // pending state still counts as something written.
        QCOMPARE(after[k].pending, before[k].pending);
    }
}

void CliSameMacTest::forceAtWritesThatOneOnly() {
    const SimModuleState untouched = m_sim.state()[0];
    const CliResult run = runCli(QStringList{u"write"_s, macOf(1), u"--port"_s, u"4321"_s,
                                             u"--force"_s, u"--at"_s, kTwin, u"--json"_s} +
                                 search());
    QVERIFY2(run.exitCode == 0, (run.out + run.err).constData());
    // value(0) on an empty list gives an empty object, so a run without output fails this
    // comparison instead of reading out of range.
    QCOMPARE(run.objects().value(0).value(u"result"_s).toString(), u"PASS"_s);
    // Port 4321 appears in none of the refused commands, which use 4100, so finding it here can
    // only come from this write.
    QCOMPARE(m_twin.state()[0].stored[u"port"_s], u"4321"_s);
    QCOMPARE(m_sim.state()[0].stored, untouched.stored);
    QCOMPARE(m_sim.state()[0].pending, untouched.pending);
}

QTEST_GUILESS_MAIN(CliSameMacTest)
#include "cli_same_mac_test.moc"
