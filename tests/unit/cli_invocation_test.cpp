// The command line of the companion program: each command taken apart into
// its checked values, bad usage refused with a reason that names the option,
// and the help of the program and of every command.
#include "cli/command_table.h"
#include "cli/invocation.h"

#include "site/codec_write_items.h"

#include <QTest>

using namespace rmt;

namespace {

using B = QByteArray;

Invocation parse(const QByteArray& line) {
    std::vector<std::string> arguments;
    for (const QByteArray& word : line.split(' '))
        if (!word.isEmpty())
            arguments.push_back(word.toStdString());
    return parseInvocation(arguments);
}

template <typename T> T commandOf(const QByteArray& line) {
    const Invocation invocation = parse(line);
    if (invocation.outcome != Invocation::Outcome::Run)
        qFatal("refused: %s", invocation.text.c_str());
    return std::get<T>(invocation.command);
}

} // namespace

class CliInvocationTest : public QObject {
    Q_OBJECT
private slots:
    void searchCommands();
    void everyAdapter_data();
    void everyAdapter();
    void writeCommand();
    void portsWithBlanks();
    void quietAndOperandsAsTyped();
    void readerAndSweep();
    void relayActions_data();
    void relayActions();
    void siteTest();
    void refusesBadUsage_data();
    void refusesBadUsage();
    void helpOfEveryCommand();
    void programHelp_data();
    void programHelp();
    void applyHelpListsTheColumns();
};

void CliInvocationTest::searchCommands() {
    const auto discover = commandOf<DiscoverCommand>(
        "discover --broadcast 127.255.255.255 --local-ip=127.0.0.1 --module-port 61000");
    QCOMPARE(discover.search.broadcast, std::string("127.255.255.255"));
    QCOMPARE(discover.search.localIp, std::string("127.0.0.1"));
    QCOMPARE(discover.search.modulePort, 61000);
    QCOMPARE(discover.search.localPort, 60001);
    QVERIFY(discover.search.adapter.empty());

    const Invocation read = parse("read --json 00:90:a0:0b:0c:0d --fields --adapter eth1");
    QVERIFY(read.json);
    const auto& readCommand = std::get<ReadCommand>(read.command);
    QCOMPARE(readCommand.mac, std::string("00-90-A0-0B-0C-0D"));
    QVERIFY(readCommand.fields);
    QCOMPARE(readCommand.search.adapter, std::string("eth1"));
    QCOMPARE(readCommand.search.broadcast, std::string("255.255.255.255"));

    const auto apply = commandOf<ApplyCommand>("apply batch.json --report out.csv");
    QCOMPARE(apply.file, std::string("batch.json"));
    QCOMPARE(apply.report, std::string("out.csv"));
    QVERIFY(commandOf<ApplyCommand>("apply -- --odd-name.csv").file == "--odd-name.csv");
    QCOMPARE(apply.parallel, 16);
    QVERIFY(!apply.force && !apply.dryRun);
    const auto batch = commandOf<ApplyCommand>("apply site.jsonl --parallel 64 --force --dry-run");
    QCOMPARE(batch.parallel, 64);
    QVERIFY(batch.force && batch.dryRun);
    QVERIFY(!batch.searchFirst);
    QVERIFY(commandOf<ApplyCommand>("apply site.csv --dry-run --search").searchFirst);

    const auto all = commandOf<ReadCommand>("read --all --timeout 2");
    QVERIFY(all.all);
    QVERIFY(all.mac.empty());
    QCOMPARE(all.timeoutSeconds, 2);
}

// Every command that searches takes --every-adapter; the others refuse it,
// and without it the search stays on its one address.
void CliInvocationTest::everyAdapter_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("discover") << B("discover --every-adapter");
    QTest::newRow("read") << B("read 00-90-A0-00-00-01 --every-adapter");
    QTest::newRow("read all") << B("read --all --every-adapter --parallel 4");
    QTest::newRow("write") << B("write 00-90-A0-00-00-01 --port 4001 --every-adapter");
    QTest::newRow("apply") << B("apply site.csv --every-adapter");
    QTest::newRow("site-test") << B("site-test --every-adapter --from site.csv");
}

void CliInvocationTest::everyAdapter() {
    QFETCH(QByteArray, line);
    const auto searchOf = [](const Invocation& invocation) {
        return std::visit(
            [](const auto& command) -> std::optional<SearchOptions> {
                if constexpr (requires { command.search; })
                    return command.search;
                return std::nullopt;
            },
            invocation.command);
    };
    const Invocation given = parse(line);
    QVERIFY2(given.outcome == Invocation::Outcome::Run, given.text.c_str());
    const std::optional<SearchOptions> search = searchOf(given);
    QVERIFY(search);
    QVERIFY(search->everyAdapter);
    QCOMPARE(search->broadcast, std::string("255.255.255.255"));
    QVERIFY(search->adapter.empty());
    const QByteArray without = QByteArray(line).replace("--every-adapter", "");
    QVERIFY(!searchOf(parse(without))->everyAdapter);
}

void CliInvocationTest::writeCommand() {
    const auto write = commandOf<WriteCommand>(
        "write 00-90-A0-00-00-01 --mask 255.255.0.0 --port=4001 --mode tcp-client "
        "--tcp 127.000.0.010 --reader-port 50001 --dry-run");
    QCOMPARE(write.mac, std::string("00-90-A0-00-00-01"));
    QCOMPARE(write.items.items(),
             (std::vector{ConfigItem::SubnetMask, ConfigItem::Port, ConfigItem::WorkMode}));
    QCOMPARE(write.items.inputs().port, std::string("4001"));
    QCOMPARE(write.items.inputs().workMode, 1);
    QCOMPARE(write.tcpIp, std::string("127.0.0.10")); // never read as octal
    QCOMPARE(write.readerPort, 50001);
    QVERIFY(write.dryRun);

    const auto udp = commandOf<WriteCommand>("write 00-90-A0-00-00-01 --keep-alive off");
    QVERIFY(udp.tcpIp.empty());
    QVERIFY(!udp.dryRun);
    QVERIFY(!udp.items.inputs().keepAlive);
}

// A port may carry blanks around its digits, as the window's port box may.
void CliInvocationTest::portsWithBlanks() {
    const std::vector<std::string> words{"write",    "00-90-A0-00-00-01",    "--port",
                                         "\t04001 ", "--local-port= 61001 ", "--reader-port",
                                         " 50001"};
    const Invocation invocation = parseInvocation(words);
    QVERIFY2(invocation.outcome == Invocation::Outcome::Run, invocation.text.c_str());
    const auto& command = std::get<WriteCommand>(invocation.command);
    QCOMPARE(writeFrames(command.items, std::nullopt).front().bytes,
             (ByteFrame{0x05, 0xA1, 0x0F, 0xFF, 0xFF}));
    QCOMPARE(command.readerPort, 50001);
    QCOMPARE(command.search.localPort, 61001);
}

// --quiet for the two commands with a progress line; an operand is taken as
// typed, brackets and commas and all.
void CliInvocationTest::quietAndOperandsAsTyped() {
    QVERIFY(!commandOf<ApplyCommand>("apply a.csv").quiet);
    QVERIFY(commandOf<ApplyCommand>("apply a.csv --quiet").quiet);
    QVERIFY(!commandOf<SweepCommand>("sweep 127.0.0").quiet);
    QVERIFY(commandOf<SweepCommand>("sweep --quiet 127.0.0").quiet);
    QCOMPARE(commandOf<ApplyCommand>("apply [north,south].csv").file,
             std::string("[north,south].csv"));
    QCOMPARE(commandOf<ApplyCommand>("apply [a,b]").file, std::string("[a,b]"));
    QCOMPARE(commandOf<ApplyCommand>("apply a.csv --report [a,b]").report, std::string("[a,b]"));
    QVERIFY(commandOf<ReadCommand>("read --fields=true 00-90-A0-00-00-01").fields);
}

void CliInvocationTest::readerAndSweep() {
    const auto reader = commandOf<ReaderCommand>("reader 127.0.0.1 --count 5");
    QCOMPARE(reader.ip, std::string("127.0.0.1"));
    QCOMPARE(reader.readerPort, 50000);
    QCOMPARE(reader.count, std::optional<int>(5));
    QVERIFY(!reader.seconds);
    QCOMPARE(commandOf<ReaderCommand>("reader 127.0.0.1 --seconds 30").seconds,
             std::optional<int>(30));

    const auto defaults = commandOf<SweepCommand>("sweep 127.0.0.0/24");
    QCOMPARE(defaults.network, std::string("127.0.0"));
    QCOMPARE(defaults.firstHost, 2);
    QCOMPARE(defaults.lastHost, 254);
    QCOMPARE(defaults.hostTimeMs, 300);
    QCOMPARE(defaults.parallel, 64);
    const auto sweep =
        commandOf<SweepCommand>("sweep 127.0.000 --first 10 --last 10 --time 50 --parallel 1");
    QCOMPARE(sweep.network, std::string("127.0.0"));
    QCOMPARE(sweep.firstHost, 10);
    QCOMPARE(sweep.lastHost, 10);
    QCOMPARE(sweep.hostTimeMs, 50);
    QCOMPARE(sweep.parallel, 1);
}

void CliInvocationTest::relayActions_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("relay");
    QTest::addColumn<int>("action");
    QTest::newRow("one on") << B("relay 127.0.0.1 3 on") << 3 << int(RelayAction::On);
    QTest::newRow("one off") << B("relay 127.0.0.1 8 off") << 8 << int(RelayAction::Off);
    QTest::newRow("one read") << B("relay 127.0.0.1 1 read") << 1 << int(RelayAction::Read);
    QTest::newRow("all on") << B("relay 127.0.0.1 all-on") << 0 << int(RelayAction::AllOn);
    QTest::newRow("all off") << B("relay 127.0.0.1 all-off") << 0 << int(RelayAction::AllOff);
    QTest::newRow("refresh") << B("relay --json 127.0.0.1 refresh") << 0
                             << int(RelayAction::Refresh);
}

void CliInvocationTest::relayActions() {
    QFETCH(QByteArray, line);
    QFETCH(int, relay);
    QFETCH(int, action);
    const auto command = commandOf<RelayCommand>(line);
    QCOMPARE(command.ip, std::string("127.0.0.1"));
    QCOMPARE(command.relay, relay);
    QCOMPARE(int(command.action), action);
}

// --ip given once per reader, in order; --until as a duration or all-passed.
void CliInvocationTest::siteTest() {
    const auto test = commandOf<SiteTestCommand>(
        "site-test --ip 127.0.0.2 --ip=127.0.0.3 --relays --until 5m --report site.html");
    QCOMPARE(test.ips, (std::vector<std::string>{"127.0.0.2", "127.0.0.3"}));
    QVERIFY(test.relays);
    QCOMPARE(test.untilSeconds, std::optional<int>(300));
    QVERIFY(!test.untilAllPassed);
    QCOMPARE(test.report, std::string("site.html"));
    const auto untilPassed = commandOf<SiteTestCommand>("site-test --until all-passed");
    QVERIFY(untilPassed.untilAllPassed && !untilPassed.untilSeconds && untilPassed.ips.empty());
    QCOMPARE(commandOf<SiteTestCommand>("site-test --until 90s").untilSeconds,
             std::optional<int>(90));
    QCOMPARE(commandOf<SiteTestCommand>("site-test --until 24h").untilSeconds,
             std::optional<int>(86400));
}

void CliInvocationTest::refusesBadUsage_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("reason");
    const B mac("00-90-A0-00-00-01");
    QTest::newRow("no command") << B("") << B("a command is needed: discover, read, write");
    QTest::newRow("unknown command") << B("scan") << B("unknown command \"scan\"");
    QTest::newRow("command a letter short")
        << B("aply x.csv") << B("unknown command \"aply\"; did you mean \"apply\"?");
    QTest::newRow("command with two letters swapped")
        << B("dsicover") << B("unknown command \"dsicover\"; did you mean \"discover\"?");
    QTest::newRow("option a letter short")
        << B("apply x.csv --paralel 4")
        << B("unknown option \"--paralel\" for apply; did you mean \"--parallel\"?");
    QTest::newRow("option with a value, misspelt")
        << B("apply x.csv --reprot=r.csv")
        << B("unknown option \"--reprot\" for apply; did you mean \"--report\"?");
    QTest::newRow("broadcast address as the module's")
        << B("write ") + mac + " --ip 127.0.1.255 --mask 255.255.255.0"
        << B("--ip: Local IP: \"127.0.1.255\" is not accepted; it takes the address of one host, "
             "not the network's own address 127.0.1.0 or its broadcast address 127.0.1.255 under "
             "the subnet mask 255.255.255.0.");
    QTest::newRow("network address as the module's")
        << B("write ") + mac + " --mask 255.255.252.0 --ip 10.0.4.0"
        << B("not the network's own address 10.0.4.0 or its broadcast address 10.0.7.255");
    QTest::newRow("a leading zero")
        << B("write ") + mac + " --gateway 127.0.1.010"
        << B("--gateway: Gateway: \"127.0.1.010\" is not accepted; it takes its numbers written "
             "without leading zeros");
    QTest::newRow("missing MAC") << B("read") << B("read: read needs the module's MAC");
    QTest::newRow("short MAC") << B("read 00-90-A0-00-00") << B("\"00-90-A0-00-00\" is not a MAC");
    QTest::newRow("mixed separators") << B("read 00-90:A0-00-00-01") << B("is not a MAC");
    QTest::newRow("extra operand") << B("discover now") << B("unexpected argument \"now\"");
    QTest::newRow("unknown option")
        << B("discover --fields") << B("unknown option \"--fields\" for discover");
    QTest::newRow("single dash") << B("read -f ") + mac << B("unknown option \"-f\"");
    QTest::newRow("switch with value")
        << B("read --fields=yes ") + mac << B("--fields takes no value");
    QTest::newRow("switch given false")
        << B("read --fields=false ") + mac << B("--fields takes no value");
    QTest::newRow("json with value") << B("discover --json=1") << B("--json takes no value");
    QTest::newRow("quiet of a command without progress")
        << B("discover --quiet") << B("unknown option \"--quiet\" for discover");
    QTest::newRow("value missing")
        << B("write ") + mac + " --port" << B("--port needs a value: PORT");
    QTest::newRow("given twice") << B("write ") + mac + " --port 1 --port=2"
                                 << B("--port is given twice");
    QTest::newRow("no item") << B("write ") + mac + " --dry-run"
                             << B("write needs at least one item");
    QTest::newRow("search without a dry run")
        << B("apply site.csv --search") << B("--search goes with --dry-run only");
    QTest::newRow("item refused as the window refuses it")
        << B("write ") + mac + " --ip 192.168.0.300"
        << B("write: --ip: Local IP part 4: \"300\" is not accepted; it takes a number from 0 "
             "to 255.");
    QTest::newRow("mode") << B("write ") + mac + " --mode http"
                          << B("--mode: Mode: \"http\" is not accepted; it takes tcp-server");
    QTest::newRow("tcp address")
        << B("write ") + mac + " --port 1 --tcp localhost"
        << B("--tcp: \"localhost\" is not accepted; it takes four numbers");
    QTest::newRow("broadcast") << B("discover --broadcast 1.2.3")
                               << B("--broadcast: \"1.2.3\" is not accepted");
    QTest::newRow("broadcast and adapter")
        << B("discover --broadcast 127.255.255.255 --adapter lo") << B("cannot be given together");
    QTest::newRow("every adapter and broadcast")
        << B("apply a.csv --every-adapter --broadcast 127.255.255.255")
        << B("--every-adapter cannot be given with --broadcast or --adapter");
    QTest::newRow("every adapter and adapter")
        << B("discover --adapter lo --every-adapter") << B("cannot be given with --broadcast");
    QTest::newRow("every adapter with a value")
        << B("discover --every-adapter=yes") << B("--every-adapter takes no value");
    QTest::newRow("every adapter of the reader")
        << B("reader 127.0.0.1 --every-adapter") << B("unknown option \"--every-adapter\"");
    QTest::newRow("port zero") << B("discover --local-port 0")
                               << B("--local-port: \"0\" is not accepted; it takes a number from 1 "
                                    "to 65535");
    QTest::newRow("report without name") << B("apply a.csv --report=") << B("--report: it takes");
    QTest::newRow("reader address") << B("reader 127.0.0") << B("is not an IPv4 address");
    QTest::newRow("address part of four digits")
        << B("reader 127.0.0.0001") << B("\"127.0.0.0001\" is not an IPv4 address");
    QTest::newRow("empty address part")
        << B("discover --local-ip 127..0.1") << B("--local-ip: \"127..0.1\" is not accepted");
    QTest::newRow("count zero") << B("reader 127.0.0.1 --count 0") << B("--count: \"0\"");
    QTest::newRow("relay number") << B("relay 127.0.0.1 9 on") << B("a relay number from 1 to 8");
    QTest::newRow("relay without action")
        << B("relay 127.0.0.1 3") << B("on, off or read after the relay number");
    QTest::newRow("relay action") << B("relay 127.0.0.1 3 toggle")
                                  << B("\"toggle\" is not accepted; it takes on, off or read");
    QTest::newRow("relay extra") << B("relay 127.0.0.1 refresh 3")
                                 << B("unexpected argument \"3\"");
    QTest::newRow("relay missing all") << B("relay 127.0.0.1") << B("relay needs what to do");
    QTest::newRow("sweep network") << B("sweep 127.0") << B("\"127.0\" is not a network");
    QTest::newRow("last before first") << B("sweep 127.0.0 --first 50 --last 40")
                                       << B("--last: \"40\" is not accepted; it takes a number "
                                            "from 50 to 254");
    QTest::newRow("host time") << B("sweep 127.0.0 --time 5") << B("from 10 to 60000");
    QTest::newRow("parallel") << B("sweep 127.0.0 --parallel 65") << B("from 1 to 64");
    QTest::newRow("apply parallel none") << B("apply a.csv --parallel 0") << B("from 1 to 64");
    QTest::newRow("apply parallel too many")
        << B("apply a.csv --parallel 65") << B("--parallel: \"65\" is not accepted");
    QTest::newRow("read all and a MAC")
        << B("read --all 00-90-A0-00-00-01") << B("unexpected argument \"00-90-A0-00-00-01\"");

    // Every port and every number is typed digit for digit: a slip is refused
    // with the option's name, never read by its leading digits.
    const std::pair<const char*, const char*> ports[] = {
        {"write 00-90-A0-00-00-01 --port", "--port: Port: \"%1\" is not accepted; it takes a "
                                           "number from 1 to 65535."},
        {"discover --module-port", "--module-port: \"%1\" is not accepted; it takes a number "
                                   "from 1 to 65535"},
        {"read 00-90-A0-00-00-01 --local-port", "--local-port: \"%1\""},
        {"write 00-90-A0-00-00-01 --gateway 1.2.3.4 --reader-port", "--reader-port: \"%1\""},
        {"reader 127.0.0.1 --reader-port", "--reader-port: \"%1\" is not accepted"},
        {"relay 127.0.0.1 refresh --reader-port", "--reader-port: \"%1\""},
        {"sweep 127.0.0 --reader-port", "--reader-port: \"%1\""}};
    for (const auto& [line, reason] : ports)
        for (const char* text : {"1e3", "8O", "1.5", "+80", "-1", "65536"})
            QTest::addRow("%s %s", line, text)
                << B(line) + ' ' + text << B(reason).replace("%1", text);
    QTest::newRow("site-test --until 0s")
        << B("site-test --until 0s") << B("--until: \"0s\" is not accepted");
    QTest::newRow("site-test --until 5x")
        << B("site-test --until 5x") << B("--until: \"5x\" is not accepted");
    QTest::newRow("site-test --until 25h")
        << B("site-test --until 25h") << B("--until: \"25h\" is not accepted");
    QTest::newRow("site-test --ip not an address")
        << B("site-test --ip 127.0.0.1 --ip 127.0.0") << B("--ip: \"127.0.0\" is not accepted");
    QTest::newRow("site-test --ip and --from") << B("site-test --ip 127.0.0.1 --from site.csv")
                                               << B("--ip and --from cannot be given together");
    QTest::newRow("site-test --report over --from")
        << B("site-test --from site.csv --report site.csv") << B("would overwrite the file");
    QTest::newRow("site-test --relays twice")
        << B("site-test --relays --relays") << B("--relays is given twice");
    const char* numbers[] = {"reader 127.0.0.1 --count", "reader 127.0.0.1 --seconds",
                             "sweep 127.0.0 --first",    "sweep 127.0.0 --last",
                             "sweep 127.0.0 --time",     "sweep 127.0.0 --parallel"};
    for (const char* line : numbers)
        for (const char* text : {"1e3", "2O", "20.5", "+20"}) {
            const B option = B(line).mid(B(line).lastIndexOf(' ') + 1);
            QTest::addRow("%s %s", line, text)
                << B(line) + ' ' + text << option + ": \"" + text + "\" is not accepted";
        }
}

// Refused before anything could be sent: exit status 2, and a reason that
// names what was wrong and where to find the usage.
void CliInvocationTest::refusesBadUsage() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, reason);
    const Invocation invocation = parse(line);
    QCOMPARE(int(invocation.outcome), int(Invocation::Outcome::Refused));
    QCOMPARE(int(invocation.status()), 2);
    const QByteArray text = QByteArray::fromStdString(invocation.text);
    QVERIFY2(text.contains(reason), invocation.text.c_str());
    QVERIFY2(text.contains("--help\"."), invocation.text.c_str());
}

// Every command's help names its usage, every option and an example of the
// command, fits in 80 columns, and wins over anything else on the line.
void CliInvocationTest::helpOfEveryCommand() {
    for (const CommandEntry& entry : commandEntries()) {
        const QByteArray name(entry.name.data(), qsizetype(entry.name.size()));
        const Invocation invocation = parse(name + " --port nonsense --help");
        QCOMPARE(int(invocation.outcome), int(Invocation::Outcome::Help));
        QCOMPARE(int(invocation.status()), 0);
        const QByteArray text = QByteArray::fromStdString(invocation.text);
        QVERIFY(text.startsWith("Usage: reader-module-cli " + name));
        QVERIFY2(text.contains("\n  reader-module-cli " + name + " "), name.constData());
        for (const OptionEntry& option : entry.options)
            QVERIFY2(text.contains("  --" + QByteArray::fromStdString(option.name) + " "),
                     option.name.c_str());
        QVERIFY(text.contains("--json"));
        QVERIFY(text.contains("Exit status: 0 success"));
        for (const QByteArray& line : text.split('\n'))
            QVERIFY2(line.size() <= 80, line.constData());
    }
}

void CliInvocationTest::programHelp_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("--help") << B("--help");
    QTest::newRow("-h") << B("-h");
    QTest::newRow("help") << B("help");
    QTest::newRow("help of an unknown command") << B("help scan");
}

void CliInvocationTest::programHelp() {
    QFETCH(QByteArray, line);
    const Invocation invocation = parse(line);
    QCOMPARE(int(invocation.outcome), int(Invocation::Outcome::Help));
    const QByteArray text = QByteArray::fromStdString(invocation.text);
    for (const CommandEntry& entry : commandEntries())
        QVERIFY(text.contains("\n  " + QByteArray(entry.name.data(), qsizetype(entry.name.size())) +
                              " "));
    QVERIFY(text.contains("3 the network could not be used"));
    QCOMPARE(parse("help relay").text, parse("relay --help").text);
}

// apply's help lists every column the file takes, with its values, and
// shows each format: CSV, a JSON array, JSON lines.
void CliInvocationTest::applyHelpListsTheColumns() {
    const QByteArray help = QByteArray::fromStdString(parse("apply --help").text);
    const qsizetype columns = help.indexOf("\nFile columns");
    QVERIFY2(columns > 0, help.constData());
    const QByteArray list = help.mid(columns, help.indexOf("\nExamples:") - columns);
    QVERIFY2(list.contains("\n  mac MAC "), list.constData());
    for (const WritableItem& item : writableItems())
        QVERIFY2(list.contains("\n  " + QByteArray(item.name.data(), qsizetype(item.name.size())) +
                               " " +
                               QByteArray(item.valueName.data(), qsizetype(item.valueName.size()))),
                 item.name.data());
    QVERIFY2(list.contains("\n  assign static|dhcp "), list.constData());
    QVERIFY2(list.contains("tcp-server"), list.constData()); // the Mode words
    QVERIFY2(list.contains("\n  user, pppoe, password "), list.constData());
    for (const char* format : {"modules.csv:  mac,", "modules.json: [{\"mac\"", "site.jsonl:   {"})
        QVERIFY2(help.contains(format), format);
}

QTEST_APPLESS_MAIN(CliInvocationTest)
#include "cli_invocation_test.moc"
