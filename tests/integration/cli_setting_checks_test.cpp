// reader-module-cli write and apply check new settings as the window does:
// what the window refuses ends the command with exit 2 before anything is
// sent, and an address off the PC's network is warned about on standard
// error while the write goes on.
#include "cli_run.h"
#include "sim_process.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace rmt::test;

class CliSettingChecksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void offNetworkIsWarnedAndWritten();
    void warningTakesTheAdaptersMaskAndComesOnce();

private:
    QStringList search() const { return loopbackSearch(m_udpPort); }
    QTemporaryDir m_dir;
    SimProcess m_sim;
    quint16 m_udpPort = 0;
};

void CliSettingChecksTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_udpPort = freePort();
    m_sim.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"2"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(freePort())}),
             qPrintable(m_sim.error()));
}

void CliSettingChecksTest::cleanupTestCase() {
    m_sim.stop();
}

void CliSettingChecksTest::refusedBeforeAnythingIsSent_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");
    const QString host = u"\" is not accepted; it takes the address of one host, not 0.0.0.0 or "
                         "255.255.255.255."_s;
    QTest::newRow("mask 255.0.255.0")
        << u"mask"_s << u"255.0.255.0"_s
        << u"Subnet: \"255.0.255.0\" is not accepted; it takes a mask of contiguous ones, such as "
           "255.255.255.0."_s;
    QTest::newRow("ip 0.0.0.0") << u"ip"_s << u"0.0.0.0"_s << u"Local IP: \"0.0.0.0"_s + host;
    QTest::newRow("ip 255.255.255.255")
        << u"ip"_s << u"255.255.255.255"_s << u"Local IP: \"255.255.255.255"_s + host;
    QTest::newRow("ip with a leading zero")
        << u"ip"_s << u"127.0.1.010"_s
        << u"Local IP: \"127.0.1.010\" is not accepted; it takes its numbers written without "
           "leading zeros"_s;
    QTest::newRow("ID byte with a blank inside")
        << u"id"_s << u"01-0 A-FF-10-05"_s
        << u"ID CONFIG byte 2: \"0 A\" is not accepted; it takes a hexadecimal value from 00 to "
           "FF."_s;
}

// Module 1 is written with a sound port as well: a refusal anywhere means
// that neither module receives anything.
void CliSettingChecksTest::refusedBeforeAnythingIsSent() {
    QFETCH(QString, item);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    const auto stored = [this] {
        const auto state = m_sim.state();
        return state.size() == 2 ? QList{state[0].stored, state[1].stored}
                                 : QList<QMap<QString, QString>>{};
    };
    const auto before = stored();
    QCOMPARE(before.size(), 2);

    const CliResult write =
        runCli(QStringList{u"write"_s, macOf(2), u"--port"_s, u"4002"_s, u"--"_s + item, value} +
               search());
    QCOMPARE(write.exitCode, 2);
    QVERIFY(write.out.isEmpty());
    QVERIFY2(write.err.contains(refusal.toUtf8()), write.err.constData());

    const QString file =
        writeTestFile(m_dir, u"modules.csv"_s,
                      "mac,port," + item.toUtf8() + "\n" + macOf(1).toUtf8() + ",4001,\n" +
                          macOf(2).toUtf8() + ",4002,\"" + value.toUtf8() + "\"\n");
    QVERIFY(!file.isEmpty());
    const CliResult apply = runCli(QStringList{u"apply"_s, file} + search());
    QCOMPARE(apply.exitCode, 2);
    QVERIFY(apply.out.isEmpty());
    QVERIFY2(apply.err.contains(refusal.toUtf8()), apply.err.constData());

    QCOMPARE(stored(), before);
}

// Against the PC at 127.0.0.1 (loopback's mask 255.0.0.0) a gateway in 10.1.2.0 is off
// the network: the warning comes, the write goes on and passes. A gateway on
// the network draws no warning.
void CliSettingChecksTest::offNetworkIsWarnedAndWritten() {
    const QStringList pc{u"--local-ip"_s, u"127.0.0.1"_s};
    const CliResult off =
        runCli(QStringList{u"write"_s, macOf(1), u"--gateway"_s, u"10.1.2.3"_s} + search() + pc);
    QCOMPARE(off.exitCode, 0);
    QVERIFY2(off.err.contains("warning: " + macOf(1).toUtf8() +
                              ": The new gateway 10.1.2.3 is outside the PC's network "
                              "(127.0.0.1, mask 255.0.0.0)."),
             off.err.constData());
    QVERIFY(off.out.contains("PASS"));
    QCOMPARE(m_sim.state()[0].stored[u"gateway"_s], u"10.1.2.3"_s);

    const QString file =
        writeTestFile(m_dir, u"site.csv"_s, "mac,ip\n" + macOf(2).toUtf8() + ",10.9.9.2\n");
    const CliResult apply = runCli(QStringList{u"apply"_s, file} + search() + pc);
    QVERIFY2(apply.err.contains("warning: " + macOf(2).toUtf8() +
                                ": The new local IP 10.9.9.2 is outside the PC's network"),
             apply.err.constData());
    QCOMPARE(apply.exitCode, 0);
    QCOMPARE(m_sim.state()[1].stored[u"local"_s], u"10.9.9.2"_s);

    const CliResult on =
        runCli(QStringList{u"write"_s, macOf(1), u"--gateway"_s, u"127.0.0.9"_s} + search() + pc);
    QCOMPARE(on.exitCode, 0);
    QVERIFY2(!on.err.contains("warning"), on.err.constData());
}

// A local IP in loopback's /8 is on the PC's network; the gateway off it,
// the same for both modules, is one line with their count.
void CliSettingChecksTest::warningTakesTheAdaptersMaskAndComesOnce() {
    const QString file =
        writeTestFile(m_dir, u"two.csv"_s,
                      "mac,ip,gateway\n" + macOf(1).toUtf8() + ",127.3.0.1,10.1.2.3\n" +
                          macOf(2).toUtf8() + ",,10.1.2.3\n");
    const CliResult apply =
        runCli(QStringList{u"apply"_s, file, u"--local-ip"_s, u"127.0.0.1"_s} + search());
    QCOMPARE(apply.exitCode, 0);
    QList<QByteArray> warnings;
    for (const QByteArray& line : apply.err.split('\n'))
        if (line.contains("warning"))
            warnings.append(line);
    QCOMPARE(warnings,
             QList<QByteArray>{"reader-module-cli: warning: 2 modules (" + macOf(1).toUtf8() +
                               " and 1 more): The new gateway 10.1.2.3 is outside the PC's "
                               "network (127.0.0.1, mask 255.0.0.0)."});
}

QTEST_GUILESS_MAIN(CliSettingChecksTest)
#include "cli_setting_checks_test.moc"
