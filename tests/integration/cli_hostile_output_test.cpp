// reader-module-cli's text output against an emulated module whose user
// name or card number is hostile: each control character shows escaped,
// no line is added, no escape sequence reaches the terminal, and JSON
// still carries the text as it was.
#include "cli_run.h"
#include "sim_process.h"

using namespace Qt::StringLiterals;
using namespace rmt::test;

namespace {

// No byte of the output is a control but the line feeds between records.
bool onlyLineFeeds(const QByteArray& out) {
    for (const char c : out)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == '\x7f')
            return false;
    return true;
}

} // namespace

class CliHostileOutputTest : public QObject {
    Q_OBJECT
private slots:
    void readEscapesTheUserName_data();
    void readEscapesTheUserName();
    void readerEscapesTheCard();
};

void CliHostileOutputTest::readEscapesTheUserName_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("new line") << u"x\nip        6.6"_s << QByteArray("x\\nip        6.6");
    QTest::newRow("ESC sequences")
        << u"\x1b]0;pwn\x07\x1b[2J"_s << QByteArray("\\x1b]0;pwn\\x07\\x1b[2J");
    QTest::newRow("CR") << u"ok\rip 6.6.6.6"_s << QByteArray("ok\\rip 6.6.6.6");
    QTest::newRow("tab and DEL") << u"a\tb\x7f"_s << QByteArray("a\\tb\\x7f");
    QTest::newRow("backslash") << u"a\\nb"_s << QByteArray("a\\\\nb");
}

// The record as the window's lines, one field a line, and a row of read --all.
void CliHostileOutputTest::readEscapesTheUserName() {
    QFETCH(QString, user);
    QFETCH(QByteArray, shown);
    const quint16 udpPort = freePort();
    SimProcess sim;
    sim.dropErrorOutput();
    QVERIFY2(sim.start({u"--udp-port"_s, QString::number(udpPort), u"--tcp-port"_s,
                        QString::number(freePort()), u"--user-name"_s, user}),
             qPrintable(sim.error()));
    const QStringList search = loopbackSearch(udpPort);

    const CliResult lines = runCli(QStringList{u"read"_s, macOf(1)} + search);
    QCOMPARE(lines.exitCode, 0);
    QVERIFY2(lines.out.contains("\n用户名:" + shown + "\nMAC: "), lines.out.constData());
    QVERIFY(onlyLineFeeds(lines.out));
    QCOMPARE(lines.lines().size(), 10); // mode, port, four addresses, user, MAC, DHCP, PPPoE

    const CliResult fields = runCli(QStringList{u"read"_s, macOf(1), u"--fields"_s} + search);
    QCOMPARE(fields.exitCode, 0);
    QVERIFY2(fields.out.contains("\nuser      " + shown + "\n"), fields.out.constData());
    QVERIFY(onlyLineFeeds(fields.out));
    QCOMPARE(fields.lines().size(), 11);
    QCOMPARE(fields.out.count("\nip "), 1);

    const CliResult all = runCli(QStringList{u"read"_s, u"--all"_s} + search);
    QCOMPARE(all.exitCode, 0);
    QCOMPARE(all.lines().size(), 2); // the heads and the module
    // One word per column: the row escapes the blanks as well.
    QVERIFY2(all.lines()[1].contains("  " + QByteArray(shown).replace(" ", "\\x20") + "  "),
             all.out.constData());
    QVERIFY(onlyLineFeeds(all.out));

    const CliResult json = runCli(QStringList{u"read"_s, macOf(1), u"--json"_s} + search);
    QCOMPARE(json.exitCode, 0);
    QVERIFY(onlyLineFeeds(json.out));
    const QList<QJsonObject> record = json.objects();
    QCOMPARE(record.size(), 1);
    QCOMPARE(record[0][u"user"_s].toString(), user);
    sim.stop();
}

void CliHostileOutputTest::readerEscapesTheCard() {
    const quint16 tcpPort = freePort();
    SimProcess sim;
    sim.dropErrorOutput();
    QVERIFY2(sim.start({u"--udp-port"_s, QString::number(freePort()), u"--tcp-port"_s,
                        QString::number(tcpPort)}),
             qPrintable(sim.error()));
    CliProcess cli;
    cli.start({u"reader"_s, u"127.0.0.2"_s, u"--reader-port"_s, QString::number(tcpPort),
               u"--count"_s, u"1"_s});
    QVERIFY(cli.process().waitForReadyRead(5000)); // the device ID: the link stands
    // Ten characters; the stream takes a long frame only when its first two are no controls.
    sim.command(u"card 1 12\x1b[2J\x1b[1H"_s);
    const CliResult run = cli.finish(5000);
    QVERIFY2(run.exitCode == 0, run.out + run.err);
    QVERIFY(onlyLineFeeds(run.out));
    QCOMPARE(run.lines().size(), 4); // DEVICE-ID, its value, TIME CARD, the card
    QVERIFY2(run.lines()[3].endsWith("  12\\x1b[2J\\x1b[1H"), run.out.constData());
    sim.stop();
}

QTEST_MAIN(CliHostileOutputTest)
#include "cli_hostile_output_test.moc"
