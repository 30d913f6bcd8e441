#include "cli/invocation.h"

#include "cli/command_table.h"
#include "cli/command_words.h"
#include "cli/help_text.h"
#include "site/value_checks.h"

#include <algorithm>
#include <vector>

namespace rmt {

namespace {

constexpr int kMostCount = 999999999;
constexpr int kMostParallel = 64;
constexpr int kMostReadTimeout = 3600; // seconds

using Given = GivenOption;

// A refusal that names what was wrong; thrown inside the parser only.
struct Refusal {
    std::string reason;
};

[[noreturn]] void refuse(std::string reason) {
    throw Refusal{std::move(reason)};
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

class ArgumentReader {
public:
    ArgumentReader(const CommandEntry& entry, std::vector<std::string> operands,
                   std::vector<Given> options)
        : m_entry(entry), m_operands(std::move(operands)), m_options(std::move(options)) {}

    const std::vector<Given>& options() const { return m_options; }

    const Given* option(std::string_view name) const {
        const auto at = std::find_if(m_options.begin(), m_options.end(),
                                     [name](const Given& g) { return g.name == name; });
        return at == m_options.end() ? nullptr : &*at;
    }

    bool has(std::string_view name) const { return option(name) != nullptr; }

    // The operands the command takes; a missing one is described by `what`.
    void expectOperands(std::initializer_list<std::string_view> what) const {
        if (m_operands.size() < what.size())
            refuse(std::string(m_entry.name) + " needs " +
                   std::string(*(what.begin() + m_operands.size())));
        if (m_operands.size() > what.size())
            refuse("unexpected argument " + quoted(m_operands[what.size()]));
    }

    const std::string& operand(std::size_t i) const { return m_operands[i]; }
    std::size_t operandCount() const { return m_operands.size(); }

    std::string address(std::string_view name, std::string fallback) const {
        const Given* given = option(name);
        if (!given)
            return fallback;
        const auto ip = ipv4Of(given->value);
        if (!ip)
            refuse("--" + given->name + ": " + quoted(given->value) +
                   " is not accepted; it takes four numbers from 0 to 255 joined by \".\", "
                   "such as 192.168.0.18");
        return *ip;
    }

    int number(std::string_view name, int fallback, int low, int high) const {
        const Given* given = option(name);
        if (!given)
            return fallback;
        const auto value = wholeNumber(given->value, low, high);
        if (!value)
            refuseNumber(*given, low, high);
        return *value;
    }

    // A port as every port is read, the Port item's included.
    int port(std::string_view name, int fallback) const {
        const Given* given = option(name);
        if (!given)
            return fallback;
        const auto value = portNumber(given->value);
        if (!value)
            refuseNumber(*given, kLowestPort, kHighestPort);
        return *value;
    }

    std::optional<int> optionalNumber(std::string_view name, int low, int high) const {
        if (!has(name))
            return std::nullopt;
        return number(name, 0, low, high);
    }

private:
    [[noreturn]] static void refuseNumber(const Given& given, int low, int high) {
        refuse("--" + given.name + ": " + quoted(given.value) +
               " is not accepted; it takes a number from " + std::to_string(low) + " to " +
               std::to_string(high));
    }

    const CommandEntry& m_entry;
    std::vector<std::string> m_operands;
    std::vector<Given> m_options;
};

SearchOptions searchOptions(const ArgumentReader& args) {
    SearchOptions search;
    if (args.has("broadcast") && args.has("adapter"))
        refuse("--broadcast and --adapter cannot be given together: the adapter sets the "
               "broadcast address");
    search.everyAdapter = args.has("every-adapter");
    if (search.everyAdapter && (args.has("broadcast") || args.has("adapter")))
        refuse("--every-adapter cannot be given with --broadcast or --adapter: it searches on "
               "every adapter");
    search.broadcast = args.address("broadcast", search.broadcast);
    if (const Given* adapter = args.option("adapter")) {
        if (adapter->value.empty())
            refuse("--adapter: it takes the name of a network adapter, such as eth0");
        search.adapter = adapter->value;
    }
    search.localIp = args.address("local-ip", {});
    search.modulePort = args.port("module-port", search.modulePort);
    search.localPort = args.port("local-port", search.localPort);
    return search;
}

std::string macOperand(const ArgumentReader& args, std::size_t i) {
    const auto mac = macTextOf(args.operand(i));
    if (!mac)
        refuse(quoted(args.operand(i)) +
               " is not a MAC; it takes six hexadecimal pairs joined by \"-\", such as "
               "00-90-A0-00-00-01");
    return *mac;
}

std::string ipOperand(const ArgumentReader& args, std::size_t i) {
    const auto ip = ipv4Of(args.operand(i));
    if (!ip)
        refuse(quoted(args.operand(i)) +
               " is not an IPv4 address; it takes four numbers from 0 to 255 joined by \".\", "
               "such as 192.168.0.18");
    return *ip;
}

constexpr std::string_view kMacOperand = "the module's MAC, such as 00-90-A0-00-00-01";
constexpr std::string_view kIpOperand = "the module's IP address, such as 192.168.0.18";

Command writeCommand(const ArgumentReader& args) {
    args.expectOperands({kMacOperand});
    WriteCommand write;
    write.search = searchOptions(args);
    write.mac = macOperand(args, 0);
    for (const Given& given : args.options()) {
        if (checkName(given.name))
            continue; // not an item
        if (auto fault = setNamedValue(write.items, given.name, given.value))
            refuse("--" + given.name + ": " + describeFault(*fault));
    }
    if (write.items.empty())
        refuse("write needs at least one item to write, such as --port 50000");
    if (auto fault = hostAddressFault(write.items))
        refuse("--ip: " + describeFault(*fault));
    write.tcpIp = args.address("tcp", {});
    write.readerPort = args.port("reader-port", kReaderPort);
    write.dryRun = args.has("dry-run");
    write.force = args.has("force");
    write.at = args.address("at", {});
    if (!write.at.empty() && !write.force)
        refuse("--at goes with --force: it chooses which of two modules on one MAC is written");
    return write;
}

Command relayCommand(const ArgumentReader& args) {
    RelayCommand relay;
    constexpr std::string_view kAction = "what to do: N on, N off, N read, all-on, all-off or "
                                         "refresh";
    if (args.operandCount() < 2)
        args.expectOperands({kIpOperand, kAction});
    relay.ip = ipOperand(args, 0);
    relay.readerPort = args.port("reader-port", kReaderPort);
    const std::string& second = args.operand(1);
    constexpr std::pair<std::string_view, RelayAction> kAll[] = {{"all-on", RelayAction::AllOn},
                                                                 {"all-off", RelayAction::AllOff},
                                                                 {"refresh", RelayAction::Refresh}};
    for (const auto& [word, action] : kAll) {
        if (second == word) {
            args.expectOperands({kIpOperand, kAction});
            relay.action = action;
            return relay;
        }
    }
    const auto number = wholeNumber(second, 1, 8);
    if (!number)
        refuse(quoted(second) + " is not accepted; it takes a relay number from 1 to 8, "
                                "all-on, all-off or refresh");
    args.expectOperands({kIpOperand, "", "on, off or read after the relay number"});
    relay.relay = *number;
    constexpr std::pair<std::string_view, RelayAction> kOne[] = {
        {"on", RelayAction::On}, {"off", RelayAction::Off}, {"read", RelayAction::Read}};
    for (const auto& [word, action] : kOne) {
        if (args.operand(2) == word) {
            relay.action = action;
            return relay;
        }
    }
    refuse(quoted(args.operand(2)) + " is not accepted; it takes on, off or read");
}

Command applyCommand(const ArgumentReader& args) {
    args.expectOperands({"the file of the modules, CSV or JSON"});
    ApplyCommand apply;
    apply.search = searchOptions(args);
    apply.file = args.operand(0);
    if (const Given* report = args.option("report")) {
        if (report->value.empty())
            refuse("--report: it takes the name of the file to write");
        apply.report = report->value;
    }
    apply.parallel = args.number("parallel", kApplyParallel, 1, kMostParallel);
    apply.force = args.has("force");
    apply.dryRun = args.has("dry-run");
    apply.searchFirst = args.has("search");
    if (apply.searchFirst && !apply.dryRun)
        refuse("--search goes with --dry-run only; apply always searches");
    apply.quiet = args.has("quiet");
    return apply;
}

Command sweepCommand(const ArgumentReader& args) {
    args.expectOperands({"the network to sweep, three octets such as 192.168.0"});
    SweepCommand sweep;
    const auto network = networkOf(args.operand(0));
    if (!network)
        refuse(quoted(args.operand(0)) +
               " is not a network; it takes three numbers from 0 to 255 joined by \".\", such "
               "as 192.168.0");
    sweep.network = *network;
    sweep.firstHost =
        args.number("first", sweep.firstHost, sweep::kLowestHost, sweep::kHighestHost);
    sweep.lastHost = args.number("last", sweep.lastHost, sweep.firstHost, sweep::kHighestHost);
    sweep.hostTimeMs =
        args.number("time", sweep.hostTimeMs, sweep::kShortestHostTime, sweep::kLongestHostTime);
    sweep.parallel = args.number("parallel", sweep.parallel, 1, sweep::kMostProbes);
    sweep.readerPort = args.port("reader-port", kReaderPort);
    sweep.quiet = args.has("quiet");
    return sweep;
}

// "all-passed", or a duration: a number of seconds, minutes or hours (90s, 5m, 1h),
// at most a day.
void readUntil(const Given& given, SiteTestCommand& test) {
    if (given.value == "all-passed") {
        test.untilAllPassed = true;
        return;
    }
    const std::string& value = given.value;
    const char unit = value.empty() ? '\0' : value.back();
    const int scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : 0;
    const auto count =
        scale ? wholeNumber(std::string_view(value).substr(0, value.size() - 1), 1, 86400 / scale)
              : std::nullopt;
    if (!count)
        refuse("--until: " + quoted(value) +
               " is not accepted; it takes all-passed or a time such as 90s, 5m or 1h (a day "
               "at most)");
    test.untilSeconds = *count * scale;
}

Command siteTestCommand(const ArgumentReader& args) {
    args.expectOperands({});
    SiteTestCommand test;
    test.search = searchOptions(args);
    for (const Given& given : args.options())
        if (given.name == "ip") {
            const auto ip = ipv4Of(given.value);
            if (!ip)
                refuse("--ip: " + quoted(given.value) +
                       " is not accepted; it takes four numbers from 0 to 255 joined by "
                       "\".\", such as 192.168.0.18");
            test.ips.push_back(*ip);
        }
    if (const Given* from = args.option("from")) {
        if (from->value.empty())
            refuse("--from: it takes the name of a CSV or JSON file of the readers' MACs");
        if (!test.ips.empty())
            refuse("--ip and --from cannot be given together");
        test.from = from->value;
    }
    test.relays = args.has("relays");
    if (const Given* until = args.option("until"))
        readUntil(*until, test);
    if (const Given* report = args.option("report")) {
        if (report->value.empty())
            refuse("--report: it takes the name of the file to write");
        test.report = report->value;
        if (test.report == test.from)
            refuse("--report: the report would overwrite the file of --from");
    }
    test.readerPort = args.port("reader-port", kReaderPort);
    return test;
}

Command build(const CommandEntry& entry, const ArgumentReader& args) {
    const std::string_view name = entry.name;
    if (name == "discover") {
        args.expectOperands({});
        return DiscoverCommand{searchOptions(args)};
    }
    if (name == "read") {
        const bool all = args.has("all");
        args.expectOperands(all ? std::initializer_list<std::string_view>{}
                                : std::initializer_list<std::string_view>{kMacOperand});
        return ReadCommand{searchOptions(args),
                           all ? std::string() : macOperand(args, 0),
                           args.has("fields"),
                           args.number("timeout", kReadTimeoutSeconds, 1, kMostReadTimeout),
                           all,
                           args.number("parallel", kReadParallel, 1, kMostParallel)};
    }
    if (name == "write")
        return writeCommand(args);
    if (name == "apply")
        return applyCommand(args);
    if (name == "reader") {
        args.expectOperands({kIpOperand});
        return ReaderCommand{ipOperand(args, 0), args.port("reader-port", kReaderPort),
                             args.optionalNumber("count", 1, kMostCount),
                             args.optionalNumber("seconds", 1, kMostCount)};
    }
    if (name == "relay")
        return relayCommand(args);
    if (name == "site-test")
        return siteTestCommand(args);
    return sweepCommand(args);
}

bool isHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

std::string commandNames() {
    std::string names;
    for (const CommandEntry& command : commandEntries())
        names += (names.empty() ? "" : ", ") + std::string(command.name);
    return names;
}

Invocation helped(std::string text) {
    Invocation invocation;
    invocation.outcome = Invocation::Outcome::Help;
    invocation.text = std::move(text);
    return invocation;
}

Invocation refused(std::string reason, const CommandEntry* entry) {
    Invocation invocation;
    invocation.text = reason + "\nTry \"" + std::string(kProgramName) +
                      (entry ? " " + std::string(entry->name) : std::string()) + " --help\".";
    return invocation;
}

} // namespace

Invocation parseInvocation(std::span<const std::string> arguments) {
    if (arguments.empty())
        return refused("a command is needed: " + commandNames(), nullptr);
    if (isHelp(arguments[0]) || arguments[0] == "help") {
        if (arguments.size() > 1)
            if (const CommandEntry* entry = commandEntry(arguments[1]))
                return helped(commandHelp(*entry));
        return helped(programHelp());
    }
    const CommandEntry* entry = commandEntry(arguments[0]);
    if (!entry) {
        std::vector<std::string> names;
        for (const CommandEntry& command : commandEntries())
            names.emplace_back(command.name);
        const std::string near = didYouMean(arguments[0], names);
        return refused("unknown command " + quoted(arguments[0]) +
                           (near.empty() ? "; the commands are " + commandNames() : near),
                       nullptr);
    }
    // Help wins over anything else on the line, even over what it would refuse.
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i)
        if (isHelp(arguments[i]))
            return helped(commandHelp(*entry));
    const CommandWords words = commandWords(*entry, arguments.subspan(1));
    if (words.refusal)
        return refused(std::string(entry->name) + ": " + *words.refusal, entry);
    try {
        const ArgumentReader reader(*entry, words.operands, words.options);
        Invocation invocation;
        invocation.outcome = Invocation::Outcome::Run;
        invocation.command = build(*entry, reader);
        invocation.json = words.json;
        return invocation;
    } catch (const Refusal& refusal) {
        return refused(std::string(entry->name) + ": " + refusal.reason, entry);
    }
}

} // namespace rmt
