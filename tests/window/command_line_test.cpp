// The program's options: what runs, what is refused and why.
#include "app/window/command_line.h"

#include <QTest>

using namespace Qt::StringLiterals;
using rmt::CommandLine;

// Feeds argument lists to rmt::parseCommandLine() and single texts to rmt::isDottedIpv4(), and
// compares the results with tables. Qt Test pairs each function with the one of the same name
// ending in "_data", and runs it once for each row there. The lists hold only the options, without
// the program's name. No window or network is involved, so the rows do not depend on each other or
// on their order.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void rememberedSettingsFlags_data();
    void rememberedSettingsFlags();
    void dottedIpv4_data();
    void dottedIpv4();
};

void CommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("broadcast");
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("demo");
    // The column holds plain integers, so the enum values are converted here and parse() converts
    // the parsed action the same way.
    const int run = int(CommandLine::Action::Run), refuse = int(CommandLine::Action::Refuse);
    // The broadcast address expected when none is given.
    const QString all = u"255.255.255.255"_s;
    QTest::newRow("defaults") << QStringList{} << run << all << QString() << false;
    QTest::newRow("broadcast") << QStringList{u"--broadcast"_s, u"192.168.0.255"_s} << run
                               << u"192.168.0.255"_s << QString() << false;
    // Both spellings, a separate value and one joined with "=", must give the same kind of result.
    QTest::newRow("broadcast=") << QStringList{u"--broadcast=10.1.2.255"_s} << run
                                << u"10.1.2.255"_s << QString() << false;
    // Leading zeros are decimal, and go out without them: no socket layer reads octal.
    QTest::newRow("leading zeros")
        << QStringList{u"--broadcast=010.001.002.255"_s, u"--local-ip=127.000.000.001"_s} << run
        << u"10.1.2.255"_s << u"127.0.0.1"_s << false;
    QTest::newRow("local ip and demo")
        << QStringList{u"--demo"_s, u"--local-ip"_s, u"127.0.0.1"_s} << run << all
        << u"127.0.0.1"_s << true;
    // For help, version and refused rows the last three columns are only fillers: parse() returns
    // before it compares them.
    QTest::newRow("help") << QStringList{u"--help"_s} << int(CommandLine::Action::ShowHelp) << all
                          << QString() << false;
    QTest::newRow("version") << QStringList{u"-v"_s} << int(CommandLine::Action::ShowVersion)
                             << all << QString() << false;
    QTest::newRow("not dotted") << QStringList{u"--broadcast"_s, u"lan"_s} << refuse << all
                                << QString() << false;
    // 256 is the first value past the range of an address part, which ends at 255.
    QTest::newRow("part too big") << QStringList{u"--broadcast=192.168.0.256"_s} << refuse << all
                                  << QString() << false;
    QTest::newRow("value missing") << QStringList{u"--broadcast"_s} << refuse << all << QString()
                                   << false;
    QTest::newRow("unknown") << QStringList{u"--colour"_s} << refuse << all << QString() << false;
}

void CommandLineTest::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, broadcast);
    QFETCH(QString, local);
    QFETCH(bool, demo);
    const CommandLine line = rmt::parseCommandLine(arguments);
    QCOMPARE(int(line.action), action);
    // An error text must be there exactly when the line is refused; running, help and version all
    // leave it empty.
    QCOMPARE(line.error.isEmpty(), action != int(CommandLine::Action::Refuse));
    if (line.action != CommandLine::Action::Run)
        return;
    QCOMPARE(line.broadcastAddress, broadcast);
    QCOMPARE(line.localAddress, local);
    QCOMPARE(line.demo, demo);
}

// Whether the broadcast address was given, and --defaults, which keeps the
// remembered settings out of the run.
void CommandLineTest::rememberedSettingsFlags_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("broadcastGiven");
    QTest::addColumn<bool>("defaults");
    QTest::newRow("nothing") << QStringList{} << false << false;
    // Giving a local address must not count as giving a broadcast address.
    QTest::newRow("local ip only") << QStringList{u"--local-ip=127.0.0.1"_s} << false << false;
    QTest::newRow("broadcast") << QStringList{u"--broadcast"_s, u"10.1.2.255"_s} << true << false;
    QTest::newRow("defaults") << QStringList{u"--defaults"_s} << false << true;
    // The two flags are independent: --defaults does not cancel a broadcast address given beside
    // it.
    QTest::newRow("defaults and broadcast")
        << QStringList{u"--defaults"_s, u"--broadcast=127.255.255.255"_s} << true << true;
}

void CommandLineTest::rememberedSettingsFlags() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, broadcastGiven);
    QFETCH(bool, defaults);
    const CommandLine line = rmt::parseCommandLine(arguments);
    // The flags are compared only for a line that is accepted, so each row must hold valid
    // options.
    QCOMPARE(int(line.action), int(CommandLine::Action::Run));
    QCOMPARE(line.broadcastGiven, broadcastGiven);
    QCOMPARE(line.builtInDefaults, defaults);
}

void CommandLineTest::dottedIpv4_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // This row and the next are the two ends of the range, with each part at 255 and at 0.
    QTest::newRow("broadcast") << u"255.255.255.255"_s << true;
    QTest::newRow("zeros") << u"0.0.0.0"_s << true;
    QTest::newRow("three parts") << u"192.168.0"_s << false;
    QTest::newRow("five parts") << u"1.2.3.4.5"_s << false;
    QTest::newRow("empty part") << u"1..3.4"_s << false;
    // The sign and the blank still leave a readable number, but a part may hold digits only.
    QTest::newRow("sign") << u"1.2.3.+4"_s << false;
    QTest::newRow("blank") << u"1.2.3. 4"_s << false;
    QTest::newRow("256") << u"1.2.3.256"_s << false;
    QTest::newRow("long zero run") << u"1.2.3.0004"_s << false;
}

void CommandLineTest::dottedIpv4() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(rmt::isDottedIpv4(text), valid);
}

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
