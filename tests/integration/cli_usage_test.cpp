// reader-module-cli refuses bad command lines before anything is sent,
// tells a held port or a missing adapter apart, answers --help for every
// command, and links no widget library.
#include "cli_run.h"

#include <QTcpServer>
#include <QUdpSocket>

using namespace Qt::StringLiterals;
using namespace rmt::test;

// Runs the program with command lines that must fail or end early, and tells the causes apart by
// exit status: 2 for a command line or input file that is refused, 3 for a held port or a missing
// adapter, 1 for output that cannot be written, 0 for help and a dry run. The tables give the
// arguments and the text the complaint must contain, and the test of the same name adds ports
// chosen at run time. Where nothing may be sent, sockets of the test listen on the very ports a
// wrong reading would reach.
class CliUsageTest : public QObject {
    Q_OBJECT
private slots:
    void refusesBadOptions_data();
    void refusesBadOptions();
    void refusesPortsTypedWrongAndSendsNothing_data();
    void refusesPortsTypedWrongAndSendsNothing();
    void helpOfEveryCommand();
    void heldPortOrNoAdapterIsTheNetwork_data();
    void heldPortOrNoAdapterIsTheNetwork();
    void linksNoWidgets();
    void applyReadsStandardInput();
    void unwritableOutputOfTheProgramFails_data();
    void unwritableOutputOfTheProgramFails();
};

void CliUsageTest::refusesBadOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("named"); // what the complaint names
    QTest::newRow("no command") << QStringList{} << QByteArray("command");
    QTest::newRow("unknown command") << QStringList{u"format"_s} << QByteArray("format");
    QTest::newRow("bad MAC") << QStringList{u"read"_s, u"00-90-A0"_s} << QByteArray("00-90-A0");
    // 256 is one above the highest value of an address part; the complaint has to name the option,
    // the part and the text typed.
    QTest::newRow("address part") << QStringList{u"write"_s, u"00-90-A0-00-00-01"_s, u"--ip"_s,
                                                 u"192.168.0.256"_s}
                                  << QByteArray("--ip: Local IP part 4: \"256\"");
    QTest::newRow("port") << QStringList{u"write"_s, u"00-90-A0-00-00-01"_s, u"--port"_s, u"0"_s}
                          << QByteArray("Port");
    // A MAC alone is a valid target, but a write needs at least one item to set.
    QTest::newRow("nothing to write")
        << QStringList{u"write"_s, u"00-90-A0-00-00-01"_s} << QByteArray("item");
    QTest::newRow("option of another command")
        << QStringList{u"discover"_s, u"--count"_s, u"3"_s} << QByteArray("--count");
    QTest::newRow("relay number") << QStringList{u"relay"_s, u"127.0.0.2"_s, u"9"_s, u"on"_s}
                                  << QByteArray("9");
    // Each number is fine alone; the range is refused because it would end at 10, before its start
    // at 20.
    QTest::newRow("sweep range") << QStringList{u"sweep"_s, u"127.0.0"_s, u"--first"_s,
                                                u"20"_s,    u"--last"_s,  u"10"_s}
                                 << QByteArray("--last");
}

void CliUsageTest::refusesBadOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, named);
    // The search options go only to rows whose command takes them; elsewhere they would be a
    // second mistake and could hide the one under test. The size is tested first because the row
    // without a command has no arguments[0].
    if (arguments.size() > 1 && arguments[0] != u"relay"_s && arguments[0] != u"sweep"_s)
        arguments += loopbackSearch(freePort());
    const CliResult run = runCli(arguments, 10000);
    QCOMPARE(run.exitCode, 2);
    // A refusal goes to standard error alone, so a script that reads standard output gets nothing
    // to mistake for a result.
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(named), run.err.constData());
}

void CliUsageTest::refusesPortsTypedWrongAndSendsNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    // Each slip leaves valid digits in front, which a lenient number parser could accept: with
    // port 41234 the values become 41234e3, 41234O, 41234.5 or "41234 90".
    QTest::addColumn<QString>("slip"); // typed after the digits of a port that listens
    const QStringList write{u"write"_s, u"00-90-A0-00-00-01"_s};
    QTest::newRow("Port item, exponent") << write << u"port"_s << u"e3"_s;
    QTest::newRow("Port item, letter O") << write << u"port"_s << u"O"_s;
    QTest::newRow("Port item, fraction") << write << u"port"_s << u".5"_s;
    QTest::newRow("module port") << QStringList{u"discover"_s} << u"module-port"_s << u"e3"_s;
    QTest::newRow("module port of a read")
        << QStringList{u"read"_s, u"00-90-A0-00-00-01"_s} << u"module-port"_s << u" 90"_s;
    QTest::newRow("reader port") << QStringList{u"reader"_s, u"127.0.0.1"_s} << u"reader-port"_s
                                 << u"E3"_s;
    QTest::newRow("reader port of a relay")
        << QStringList{u"relay"_s, u"127.0.0.1"_s, u"refresh"_s} << u"reader-port"_s << u"O"_s;
}

// The slip follows the digits of a port that listens, so that a reading by
// the leading digits would reach it: the module's UDP port takes the search
// and every configuration frame, a TCP listener the reader's connection.
void CliUsageTest::refusesPortsTypedWrongAndSendsNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    QFETCH(QString, slip);
    QUdpSocket module;
    // Port 0 lets the system choose a free port, and the socket holds it for the whole test, so no
    // other program can take it.
    QVERIFY(module.bind(QHostAddress::AnyIPv4, 0));
    QTcpServer reader;
    QVERIFY(reader.listen(QHostAddress::LocalHost, 0));
    const quint16 modulePort = module.localPort();
    // The reader and relay commands connect over TCP and get none of the datagram options.
    if (arguments[0] != u"reader"_s && arguments[0] != u"relay"_s) {
        arguments << u"--broadcast"_s << u"127.255.255.255"_s << u"--local-port"_s
                  << QString::number(freePort());
        // In the rows that spoil the Port item, the module port is given correctly, so a frame
        // sent in spite of the bad item would arrive at this socket. The rows that spoil the
        // module port itself get it once, below.
        if (option != u"module-port"_s)
            arguments << u"--module-port"_s << QString::number(modulePort);
    }
    // The digits come from the listener the option would lead to: the TCP server for reader-port,
    // the UDP socket for the others, the Port item included.
    const QString value =
        QString::number(option == u"reader-port"_s ? reader.serverPort() : modulePort) + slip;
    arguments << u"--"_s + option << value;

    const CliResult run = runCli(arguments, 10000);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // The colon after the name shows that the complaint is about this option and not one that
    // merely mentions it.
    QVERIFY2(run.err.contains("--" + option.toUtf8() + ": "), run.err.constData());
    QVERIFY2(run.err.contains('"' + value.toUtf8() +
                              "\" is not accepted; it takes a number from "
                              "1 to 65535"),
             run.err.constData());
    // The program has ended by now, so whatever it sent over loopback already waits in the
    // sockets, and both checks can look once without a delay.
    QVERIFY(!module.hasPendingDatagrams());
    QVERIFY(!reader.waitForNewConnection(0));
}

void CliUsageTest::helpOfEveryCommand() {
    // No command gets its required arguments here, such as the MAC of read: --help must win over
    // the complaint about them.
    for (const QString& command :
         {u"discover"_s, u"read"_s, u"write"_s, u"apply"_s, u"reader"_s, u"relay"_s, u"sweep"_s}) {
        const CliResult run = runCli({command, u"--help"_s}, 10000);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("reader-module-cli " + command.toUtf8()), run.out.constData());
    }
    const CliResult program = runCli({u"--help"_s}, 10000);
    QCOMPARE(program.exitCode, 0);
    QVERIFY(program.out.contains("apply"));
}

void CliUsageTest::heldPortOrNoAdapterIsTheNetwork_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("holdPort");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QByteArray>("named"); // besides the port, when it is held
    const QStringList loopback{u"--broadcast"_s, u"127.255.255.255"_s};
    QTest::newRow("discover, port held") << u"discover"_s << true << loopback << QByteArray();
    QTest::newRow("read, port held") << u"read"_s << true << loopback << QByteArray();
    // The item is needed: without one the write would be refused with status 2 before it tried the
    // port.
    QTest::newRow("write, port held")
        << u"write"_s << true << loopback + QStringList{u"--port"_s, u"4000"_s} << QByteArray();
    // The adapter gives the broadcast address; there is none, so nothing is sent.
    QTest::newRow("no such adapter")
        << u"discover"_s << false << QStringList{u"--adapter"_s, u"rmt-no-such0"_s}
        << QByteArray("no network adapter named \"rmt-no-such0\"");
}

void CliUsageTest::heldPortOrNoAdapterIsTheNetwork() {
    QFETCH(QString, command);
    QFETCH(bool, holdPort);
    QFETCH(QStringList, extra);
    QFETCH(QByteArray, named);
    const quint16 localPort = freePort();
    QUdpSocket holder;
    // The holder stays bound until the test returns, so the program finds its local port taken for
    // its whole run.
    if (holdPort)
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, localPort));
    QStringList arguments{command};
    // The other commands of the table need a MAC; discover takes none.
    if (command != u"discover"_s)
        arguments << u"00-90-A0-00-00-01"_s;
    arguments << extra << u"--module-port"_s << QString::number(freePort()) << u"--local-port"_s
              << QString::number(localPort);
    const CliResult run = runCli(arguments, 10000);
    // 3 and not 2: the command line is right and the network is what fails.
    QCOMPARE(run.exitCode, 3);
    // The port is known only now, so the table leaves this text empty. An empty text is found in
    // any output, and the check below would prove nothing without this line.
    if (holdPort)
        named = "UDP port " + QByteArray::number(localPort);
    QVERIFY2(run.err.contains(named), run.err.constData());
}

// "-" is standard input; a file separated by ";" is refused by that name.
void CliUsageTest::applyReadsStandardInput() {
    const auto apply = [](const QByteArray& text) {
        CliProcess cli;
        cli.start({u"apply"_s, u"-"_s, u"--dry-run"_s, u"--json"_s});
        cli.process().write(text);
        // The program reads to the end of its input, which comes only when this side closes the
        // channel; left open, the run would wait until the timeout.
        cli.process().closeWriteChannel();
        return cli.finish(10000);
    };
    // The header is in mixed case here and in lower case in the other files, and both must be
    // understood.
    const CliResult run = apply("MAC,Port\n00-90-A0-00-00-01,4001\n");
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> frames = run.objects();
    QCOMPARE(frames.size(), 2); // the port, then Save
    QCOMPARE(frames[0][u"mac"_s].toString(), u"00-90-A0-00-00-01"_s);
    QCOMPARE(frames[0][u"item"_s].toString(), u"port"_s);

    // The same content with another separator: the status turns from 0 to 2, and the message uses
    // "-" where a file's name would stand.
    const CliResult semicolons = apply("mac;port\n00-90-A0-00-00-01;4001\n");
    QCOMPARE(semicolons.exitCode, 2);
    QVERIFY2(semicolons.err.contains("-: line 1: the cells are separated by \";\""),
             semicolons.err.constData());
}

void CliUsageTest::unwritableOutputOfTheProgramFails_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--version") << QStringList{u"--version"_s};
    QTest::newRow("--help") << QStringList{u"--help"_s};
    QTest::newRow("apply --help") << QStringList{u"apply"_s, u"--help"_s};
}

// Standard output that takes nothing is told and fails, whatever was to be printed.
void CliUsageTest::unwritableOutputOfTheProgramFails() {
    QFETCH(QStringList, arguments);
    CliProcess cli;
    // /dev/full opens like any file but fails each write as if the disk were full. The redirection
    // only takes effect when set before the start.
    cli.process().setStandardOutputFile(u"/dev/full"_s);
    cli.start(arguments);
    const CliResult run = cli.finish(10000);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("cannot write to standard output"), run.err.constData());
}

void CliUsageTest::linksNoWidgets() {
    QProcess readelf;
    // readelf -d lists the libraries the program itself names as needed, without running it.
    readelf.start(u"readelf"_s, {u"-d"_s, QStringLiteral(RMT_CLI_PROGRAM)});
    QVERIFY(readelf.waitForFinished(10000));
    QCOMPARE(readelf.exitCode(), 0);
    const QByteArray needed = readelf.readAllStandardOutput();
    // This library must be in the list; finding it shows that the list was really read, so that
    // the absence of the next two means something.
    QVERIFY2(needed.contains("libQt6Network"), needed.constData());
    QVERIFY2(!needed.contains("libQt6Widgets"), needed.constData());
    QVERIFY2(!needed.contains("libQt6Gui"), needed.constData());
}

QTEST_GUILESS_MAIN(CliUsageTest)
#include "cli_usage_test.moc"
