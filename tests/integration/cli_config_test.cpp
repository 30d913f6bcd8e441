// reader-module-cli discover, read and write against emulated modules on
// loopback, one misbehaving way per module: each outcome, its exit status
// and its reason, plain and as JSON.
#include "cli_run.h"
#include "sim_process.h"

#include <memory>

using namespace Qt::StringLiterals;
using namespace rmt::test;

// Runs discover, read and write as separate processes against one emulator of five modules, and
// checks exit status, output and what the modules store. The slots run in the order declared and
// the modules keep what is written, so the order is part of the test: the read tests need module 1
// untouched, and writeOutcomes changes its port. rowsInAddressOrder starts an emulator of its own.
// Status 0 stands for success, 1 for a module that failed or did not answer, 2 for a refused
// command line.
class CliConfigTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void discoverListsEveryModule();
    void readPrintsTheRecord();
    void readGivesUpOnAnAbsentModule_data();
    void readGivesUpOnAnAbsentModule();
    void readTimeoutRefused_data();
    void readTimeoutRefused();
    void writeOutcomes_data();
    void writeOutcomes();
    void writeOverTcpAndStored();
    void writeRecordsOldAndNew_data();
    void writeRecordsOldAndNew();
    void dryRunSendsNothing();
    void rowsInAddressOrder();

private:
    // Built anew on each call, since m_udpPort is still 0 until initTestCase has picked one.
    QStringList search() const { return loopbackSearch(m_udpPort); }
    SimProcess m_sim;
    quint16 m_udpPort = 0;
    // Both the port the emulator listens on for TCP and the port its modules hold in their records
    // until one is written.
    quint16 m_tcpPort = 0;
};

// Module 1 is sound; 2 refuses the port, 3 answers the port with something
// else, 4 keeps another port than it acknowledged, 5 sends a short record.
void CliConfigTest::initTestCase() {
    m_udpPort = freePort();
    m_tcpPort = freePort();
    m_sim.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"5"_s, u"--udp-port"_s, QString::number(m_udpPort),
                          u"--tcp-port"_s, QString::number(m_tcpPort), u"--fault"_s,
                          u"wrong-ack:port@2"_s, u"--fault"_s, u"garbage=3:port@3"_s, u"--fault"_s,
                          u"saves-other:port@4"_s, u"--fault"_s, u"record-size=20@5"_s}),
             qPrintable(m_sim.error()));
}

void CliConfigTest::cleanupTestCase() {
    m_sim.stop();
}

// Module k answers from 127.0.0.(k + 1), so the plain line at index 3, after the heads, is module
// 3 on 127.0.0.4. Module 5 is listed too: its short record spoils a read, not the answer to the
// search.
void CliConfigTest::discoverListsEveryModule() {
    const CliResult plain = runCli(QStringList{u"discover"_s} + search());
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(plain.lines().size(), 6); // the heads and five modules
    QVERIFY(plain.lines()[0].startsWith("IP"));
    QVERIFY(plain.lines()[3].contains("127.0.0.4") && plain.lines()[3].contains(macOf(3).toUtf8()));

    const CliResult json = runCli(QStringList{u"discover"_s, u"--json"_s} + search());
    QCOMPARE(json.exitCode, 0);
    const QList<QJsonObject> found = json.objects();
    QCOMPARE(found.size(), 5);
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(found[k][u"mac"_s].toString(), macOf(k + 1));
        QCOMPARE(found[k][u"ip"_s].toString(), u"127.0.0.%1"_s.arg(k + 2));
        // The name of the loopback interface on Linux, through which these answers come.
        QCOMPARE(found[k][u"via"_s].toString(), u"lo"_s);
    }
}

void CliConfigTest::readPrintsTheRecord() {
    const CliResult lines = runCli(QStringList{u"read"_s, macOf(1)} + search());
    QCOMPARE(lines.exitCode, 0);
    QVERIFY2(lines.out.contains("LocalIP:127.0.0.2\n"), lines.out.constData());
    QVERIFY(lines.out.contains("MAC: " + macOf(1).toUtf8()));

    const CliResult json = runCli(QStringList{u"read"_s, macOf(1), u"--json"_s} + search());
    QCOMPARE(json.exitCode, 0);
    const QList<QJsonObject> record = json.objects();
    QCOMPARE(record.size(), 1);
    QCOMPARE(record[0][u"ip"_s].toString(), u"127.0.0.2"_s);
    // Still the port the emulator was started with, so this must run before writeOutcomes gives
    // module 1 the port 4001.
    QCOMPARE(record[0][u"port"_s].toInt(), int(m_tcpPort));
    // The JSON tells with true or false about the password and does not carry it as text.
    QVERIFY(record[0][u"password"_s].isBool());

    // A reply too short to be a record carries no MAC: from a module whose
    // address the command does not know, it is no answer.
    const CliResult shortRecord =
        runCli(QStringList{u"read"_s, macOf(5), u"--timeout"_s, u"1"_s} + search());
    QCOMPARE(shortRecord.exitCode, 1);
    QVERIFY(shortRecord.out.isEmpty());
    QVERIFY2(shortRecord.err.contains("no configuration record from " + macOf(5).toUtf8() + " in 1 s"),
             shortRecord.err.constData());
}

// Covers both spellings of the option, with a space and with an equals sign, and the 5 s that hold
// when it is left out.
void CliConfigTest::readGivesUpOnAnAbsentModule_data() {
    QTest::addColumn<QStringList>("timeout");
    QTest::addColumn<int>("seconds"); // named in the complaint
    QTest::newRow("--timeout 1") << QStringList{u"--timeout"_s, u"1"_s} << 1;
    QTest::newRow("--timeout=1 --json") << QStringList{u"--timeout=1"_s, u"--json"_s} << 1;
    QTest::newRow("default") << QStringList{} << 5;
}

// No module has the MAC: the read ends at its own deadline, long before the
// engine's record wait, with a complaint naming the MAC.
void CliConfigTest::readGivesUpOnAnAbsentModule() {
    QFETCH(QStringList, timeout);
    QFETCH(int, seconds);
    const CliResult run =
        runCli(QStringList{u"read"_s, u"00-90-A0-00-00-09"_s} + timeout + search(), 30000);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    const QByteArray expected =
        "reader-module-cli: no configuration record from 00-90-A0-00-00-09 in " +
        QByteArray::number(seconds) + " s\n";
    // Compares the whole error output, so a second line or a progress message would fail the test,
    // with --json as well as without.
    QCOMPARE(run.err, expected);
}

// 3601 is the first number past the upper limit. 1e3 and +5 would be 1000 and 5 to a more lenient
// parser, both within 1 to 3600, so these rows hold the option to plain digits.
void CliConfigTest::readTimeoutRefused_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("zero") << u"0"_s;
    QTest::newRow("exponent") << u"1e3"_s;
    QTest::newRow("word") << u"x"_s;
    QTest::newRow("sign") << u"+5"_s;
    QTest::newRow("over an hour") << u"3601"_s;
    QTest::newRow("empty") << QString();
}

void CliConfigTest::readTimeoutRefused() {
    QFETCH(QString, value);
    const CliResult run =
        runCli(QStringList{u"read"_s, macOf(1), u"--timeout="_s + value} + search(), 10000);
    // The value is joined to the option with an equals sign, so that an empty one still reaches
    // the parser as the value of --timeout instead of as a separate argument.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("--timeout: \"" + value.toUtf8() +
                              "\" is not accepted; it takes a number from 1 to 3600"),
             run.err.constData());
}

void CliConfigTest::writeOutcomes_data() {
    QTest::addColumn<QStringList>("modules"); // the MAC and the items of each run
    QTest::addColumn<QList<int>>("exitCodes");
    QTest::addColumn<QStringList>("reasons");
    // The runs go at once, each on its own reply port: the module's own
    // waits set the pace.
    QTest::newRow("every outcome")
        << QStringList{macOf(1) + u" --port 4001 --ip 127.0.0.2"_s,
                       macOf(2) + u" --port 4002"_s,
                       macOf(3) + u" --port 4003"_s,
                       macOf(4) + u" --port 4004 --mode tcp-client"_s,
                       u"00-90-A0-00-00-99 --port 4009"_s}
        << QList<int>{0, 1, 1, 1, 1}
        << QStringList{QString(),
                       u"the module refused port"_s,
                       u"no acknowledgement of port after 10 tries"_s,
                       u"read back differs: Port: written 4004, read 4005"_s,
                       u"the module did not send its settings before the write; nothing was "
                       u"written"_s};
}

void CliConfigTest::writeOutcomes() {
    QFETCH(QStringList, modules);
    QFETCH(QList<int>, exitCodes);
    QFETCH(QStringList, reasons);
    // Held by pointer, so that the vector can grow without moving a process that is already
    // running.
    std::vector<std::unique_ptr<CliProcess>> runs;
    for (const QString& module : modules) {
        runs.push_back(std::make_unique<CliProcess>());
        runs.back()->start(QStringList{u"write"_s} + module.split(u' ') + QStringList{u"--json"_s} +
                           search());
    }
    // The runs were all started above, so collecting them in turn takes about as long as the
    // slowest, not the sum of all five.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const CliResult run = runs[i]->finish();
        QCOMPARE(run.exitCode, exitCodes[qsizetype(i)]);
        const QList<QJsonObject> verdict = run.objects();
        QCOMPARE(verdict.size(), 1);
        // The first word of the entry is the MAC; the words after it are the options.
        QCOMPARE(verdict[0][u"mac"_s].toString(), modules[qsizetype(i)].section(u' ', 0, 0));
        QCOMPARE(verdict[0][u"result"_s].toString(),
                 exitCodes[qsizetype(i)] == 0 ? u"PASS"_s : u"FAIL"_s);
        QCOMPARE(verdict[0][u"reason"_s].toString(), reasons[qsizetype(i)]);
    }
    QCOMPARE(m_sim.state()[0].stored[u"port"_s], u"4001"_s);
}

void CliConfigTest::writeOverTcpAndStored() {
    // Module 1 stores port 4001 since writeOutcomes, but the emulator still listens on m_tcpPort,
    // so the connection has to name that one.
    const CliResult run =
        runCli(QStringList{u"write"_s, macOf(1), u"--tcp"_s, u"127.0.0.2"_s, u"--reader-port"_s,
                           QString::number(m_tcpPort), u"--gateway"_s, u"127.0.0.9"_s} +
               search());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("PASS"), run.out.constData());
    QCOMPARE(m_sim.state()[0].stored[u"gateway"_s], u"127.0.0.9"_s);

    // Nothing is expected to listen on a fresh free port, so the connection fails before any item
    // can be sent, and the complaint names the address.
    const CliResult refused =
        runCli(QStringList{u"write"_s, macOf(1), u"--tcp"_s, u"127.0.0.2"_s, u"--reader-port"_s,
                           QString::number(freePort()), u"--port"_s, u"4000"_s} +
               search());
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("no TCP connection to 127.0.0.2"), refused.err.constData());
}

void CliConfigTest::writeRecordsOldAndNew_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("pass");
    QTest::newRow("PASS") << 1 << true;
    // Module 4 keeps another port than the one it acknowledged.
    QTest::newRow("FAIL: read back differs") << 4 << false;
}

// write's line is the as-built record: the address the module answered
// from, each item as the emulator held it before and the value written,
// which the emulator holds after a PASS. The record carries no baud rate.
void CliConfigTest::writeRecordsOldAndNew() {
    QFETCH(int, module);
    QFETCH(bool, pass);
    // Taken from the emulator before the write, because earlier tests have changed these values
    // and no fixed number would stay right.
    const QMap<QString, QString> before = m_sim.state()[module - 1].stored;
    const QString port = QString::number(before[u"port"_s].toInt() + 10);
    const QString gateway = u"127.0.0.%1"_s.arg(before[u"gateway"_s].section(u'.', 3).toInt() + 1);
    const QStringList write{u"write"_s,     macOf(module), u"--port"_s,      port,
                            u"--gateway"_s, gateway,       u"--baud-rate"_s, u"9600"_s};
    const CliResult json = runCli(write + QStringList{u"--json"_s} + search());
    QCOMPARE(json.exitCode, pass ? 0 : 1);
    const QList<QJsonObject> rows = json.objects();
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows[0];
    QCOMPARE(row[u"result"_s].toString(), pass ? u"PASS"_s : u"FAIL"_s);
    QCOMPARE(row[u"from"_s].toString(), u"127.0.0.%1"_s.arg(module + 1));
    QCOMPARE(row[u"old-port"_s].toString(), before[u"port"_s]);
    QCOMPARE(row[u"new-port"_s].toString(), port);
    QCOMPARE(row[u"old-gateway"_s].toString(), before[u"gateway"_s]);
    QCOMPARE(row[u"new-gateway"_s].toString(), gateway);
    // An unknown old value is null in the JSON, not an empty string; the text output below shows
    // it as a dash.
    QVERIFY(row[u"old-baud-rate"_s].isNull());
    QCOMPARE(row[u"new-baud-rate"_s].toString(), u"9600"_s);
    const QMap<QString, QString> after = m_sim.state()[module - 1].stored;
    // Holds for the FAIL row too: module 4 alters just its port, so its gateway is stored as sent
    // although the verdict is FAIL.
    QCOMPARE(after[u"gateway"_s], gateway);
    QCOMPARE(after[u"port"_s] == port, pass);

    // The text: heads, then one word per column, in the order of apply's.
    const CliResult text = runCli(write + search());
    // The same write a second time, so its old values are what the first run left. For module 4,
    // OLD-PORT is then 4016 and NEW-PORT 4015 again, and the gateway is the same in both columns.
    QCOMPARE(text.exitCode, pass ? 0 : 1);
    QCOMPARE(text.lines().size(), 2);
    QCOMPARE(text.lines()[0].simplified(), "RESULT MAC FROM OLD-PORT NEW-PORT OLD-GATEWAY "
                                           "NEW-GATEWAY OLD-BAUD-RATE NEW-BAUD-RATE REASON");
    // simplified() folds the padding between columns into single spaces, so that split gives one
    // word a column. The comparison stops after nine words because the reason is a sentence with
    // spaces of its own.
    const QList<QByteArray> words = text.lines()[1].simplified().split(' ');
    QCOMPARE(words.mid(0, 9),
             (QList<QByteArray>{pass ? "PASS" : "FAIL", macOf(module).toUtf8(),
                                row[u"from"_s].toString().toUtf8(), after[u"port"_s].toUtf8(),
                                port.toUtf8(), gateway.toUtf8(), gateway.toUtf8(), "-", "9600"}));
}

void CliConfigTest::dryRunSendsNothing() {
    const CliResult run = runCli(
        QStringList{u"write"_s, macOf(2), u"--port"_s, u"50000"_s, u"--dry-run"_s, u"--json"_s} +
        search());
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> frames = run.objects();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0][u"item"_s].toString(), u"port"_s);
    // The port travels low byte first: 50000 is C350 in hexadecimal and appears as 50 C3.
    QCOMPARE(frames[0][u"bytes"_s].toString(), u"01 90 A0 00 00 02 05 50 C3 FF FF"_s);
    // The save is shown as a frame of its own after the item, as the last of the two.
    QCOMPARE(frames[1][u"item"_s].toString(), u"save"_s);
    // Module 2 refused its port in writeOutcomes, so it still holds the one the emulator was
    // started with.
    QCOMPARE(m_sim.state()[1].stored[u"port"_s], QString::number(m_tcpPort));
}

// Modules at .8, .9 and .10, the first answering the search last: discover
// and read --all list them in the order of their addresses, as rows or,
// with --fields, as fields.
void CliConfigTest::rowsInAddressOrder() {
    // The shared emulator starts at another address and has no late module, so this test runs its
    // own, on its own UDP port, which keeps the two from answering each other's searches.
    SimProcess sim;
    const quint16 udpPort = freePort();
    sim.dropErrorOutput();
    QVERIFY2(sim.start({u"--modules"_s, u"3"_s, u"--first-address"_s, u"127.0.0.8"_s,
                        u"--udp-port"_s, QString::number(udpPort), u"--tcp-port"_s,
                        QString::number(freePort()), u"--fault"_s, u"late=400:discovery@1"_s}),
             qPrintable(sim.error()));
    const QList<QByteArray> ips{"127.0.0.8", "127.0.0.9", "127.0.0.10"};
    const auto firstWords = [](const QList<QByteArray>& lines, const QByteArray& head) {
        QList<QByteArray> words;
        for (const QByteArray& line : lines)
            if (line.startsWith(head))
                words << line.mid(head.size()).simplified().split(' ').value(0);
        return words;
    };
    const CliResult discover = runCli(QStringList{u"discover"_s} + loopbackSearch(udpPort));
    QCOMPARE(discover.exitCode, 0);
    QCOMPARE(firstWords(discover.lines().mid(1), ""), ips);

    const CliResult rows = runCli(QStringList{u"read"_s, u"--all"_s} + loopbackSearch(udpPort));
    QCOMPARE(rows.exitCode, 0);
    QCOMPARE(rows.lines().size(), 4);
    // In the rows of read --all the address is the third column, not the first as in discover.
    for (int k = 1; k < 4; ++k)
        QCOMPARE(rows.lines()[k].simplified().split(' ').value(2), ips[k - 1]);

    const CliResult fields =
        runCli(QStringList{u"read"_s, u"--all"_s, u"--fields"_s} + loopbackSearch(udpPort));
    QCOMPARE(fields.exitCode, 0);
    // The space after ip keeps out fields whose names merely begin with those letters.
    QCOMPARE(firstWords(fields.lines(), "ip "), ips);
    QVERIFY2(fields.lines().contains(QByteArray()), fields.out.constData()); // between records
    sim.stop();
}

QTEST_GUILESS_MAIN(CliConfigTest)
#include "cli_config_test.moc"
