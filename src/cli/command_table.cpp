#include "cli/command_table.h"

#include "protocol/module_values.h"
#include "site/codec_write_items.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace rmt {

namespace {

std::string defaulted(std::string_view description, auto value) {
    std::string text(description);
    if constexpr (std::is_convertible_v<decltype(value), std::string_view>)
        return text + " (default " + std::string(value) + ")";
    else
        return text + " (default " + std::to_string(value) + ")";
}

std::vector<OptionEntry> searchOptions() {
    return {
        {"broadcast", "ADDRESS",
         defaulted("search and configure on this broadcast address", kDefaultBroadcast)},
        {"adapter", "NAME", "search and configure through this network adapter only"},
        {"every-adapter", "",
         "search on every IPv4 adapter that is up and configure each module through the "
         "adapter it answered on"},
        {"local-ip", "ADDRESS", "the PC's own address (default: its first non-loopback one)"},
        {"module-port", "PORT", defaulted("the modules' UDP port", kDiscoveryPort)},
        {"local-port", "PORT", defaulted("the PC's UDP port for the replies", kReplyPort)},
    };
}

OptionEntry quiet() {
    return {"quiet", "",
            "show no progress line on standard error (it is shown only when standard error "
            "is a terminal)"};
}

OptionEntry readerPort() {
    return {"reader-port", "PORT", defaulted("the reader's TCP port", kReaderPort)};
}

std::vector<OptionEntry> writeOptions() {
    std::vector<OptionEntry> options = searchOptions();
    for (const WritableItem& item : writableItems())
        options.push_back(
            {std::string(item.name), std::string(item.valueName), itemDescription(item)});
    options.push_back({"tcp", "IP", "send the items over TCP to the module at IP instead"});
    options.push_back(readerPort());
    options.push_back({"dry-run", "", "print the frames that would be sent and send nothing"});
    options.push_back({"force", "",
                       "write a new address even when another module answered the search from "
                       "it; with --at, write one of two modules that answer with this MAC"});
    options.push_back({"at", "ADDRESS",
                       "with --force: of the addresses the MAC answers from, the one to write; "
                       "every frame goes to ADDRESS alone, never by broadcast, so the other "
                       "module hears nothing (without --at such a MAC is refused)"});
    return options;
}

std::vector<OptionEntry> applyOptions() {
    std::vector<OptionEntry> options = searchOptions();
    options.push_back({"report", "FILE", "also write the outcome of each module to FILE (CSV)"});
    options.push_back({"parallel", "N",
                       "modules at different addresses written at once, 1 to 64 (default 16); "
                       "modules that share an address go one after another"});
    options.push_back({"force", "",
                       "write a new address even when a module that keeps it answered the "
                       "search (one address for two modules of the file is always refused, "
                       "and so is a MAC that answers from two addresses: write --force --at "
                       "writes one of those)"});
    options.push_back({"dry-run", "",
                       "print every module's frames and send nothing (no search either, so "
                       "only the file's own address conflicts are checked)"});
    options.push_back({"search", "",
                       "with --dry-run: search and read every module, then print each item's "
                       "value now and the value it would be given, writing nothing"});
    options.push_back(quiet());
    return options;
}

std::vector<OptionEntry> siteTestOptions() {
    std::vector<OptionEntry> options = searchOptions();
    options.push_back(
        {"ip", "IP", "test the reader at IP and search for none; give it once per reader", true});
    options.push_back({"from", "FILE",
                       "test the modules whose MACs the CSV or JSON file lists, a file apply takes "
                       "(its items are not written), at the addresses the search finds; a MAC "
                       "not found is asked by its MAC, and reported absent when it does not "
                       "answer"});
    options.push_back({"relays", "",
                       "once no reader is on its first connect any more (each linked, or refused "
                       "or lost once), open and close each relay of each linked reader, one "
                       "relay at a time per reader, and check each answer"});
    options.push_back({"until", "all-passed|TIME",
                       "end when every reader passed, or after TIME such as 90s, 5m or 1h "
                       "(default: at Ctrl+C, which ends it with exit status 130)"});
    options.push_back({"report", "FILE",
                       "write every reader's row to FILE at the end: CSV, or an HTML page to "
                       "print when FILE ends in .html"});
    options.push_back(readerPort());
    return options;
}

std::vector<OptionEntry> readOptions() {
    std::vector<OptionEntry> options = searchOptions();
    options.push_back({"fields", "", "print the record as fields instead of the window's lines"});
    options.push_back({"all", "",
                       "read every module the search finds, one record a line, in place of "
                       "the MAC (with --json, a backup that apply takes back)"});
    options.push_back({"timeout", "SECONDS",
                       "give up when no record has come within SECONDS, 1 to 3600 (default 5)"});
    options.push_back({"parallel", "N",
                       "with --all, modules read at once, 1 to 64 (default 16); the records "
                       "are printed in address order all the same"});
    return options;
}

// The apply file's columns (the keys of a JSON object): the MAC, then one per
// item, as the write options name them and with the same values.
std::vector<OptionEntry> applyColumns() {
    std::vector<OptionEntry> columns{
        {"mac", "MAC",
         "the module, six hexadecimal pairs joined by - or : such as 00-90-A0-00-00-01 "
         "(required)"}};
    for (const OptionEntry& option : writeOptions())
        if (writableItem(option.name))
            columns.push_back(option);
    // The module takes no item for it: the file's value is checked against
    // the state it reads back.
    columns.push_back({std::string(kAssignName), "static|dhcp",
                       "checked against the module's Static/DHCP state after the write"});
    columns.push_back(
        {"user, pppoe, password", "", "taken, as read --all --json prints them, and not written"});
    return columns;
}

const std::vector<CommandEntry>& table() {
    static const std::vector<CommandEntry> commands{
        {"discover",
         {""},
         "Search the network once and print each module that answers. The search ends "
         "1.5 s after its first request or 1 s after the last module not listed before "
         "answered, whichever is later, 5 s at most.",
         searchOptions(),
         {"reader-module-cli discover --broadcast 192.168.0.255"}},
        {"read",
         {"MAC", "--all"},
         "Print the configuration of the module with this MAC, or of every module found. "
         "A search goes first: a MAC that answers from two addresses is refused.",
         readOptions(),
         {"reader-module-cli read 00-90-A0-00-00-01 --fields",
          "reader-module-cli read 00-90-A0-00-00-01 --timeout 30",
          "reader-module-cli read --all --json > site.jsonl"}},
        {"write",
         {"MAC"},
         "Write the items given into the module with this MAC, then Save; read the "
         "configuration back and succeed only when every written item matches. A search "
         "goes first: a new IP that another module answered from, or a MAC that answers "
         "from two addresses, is refused with nothing sent. The Static IP or DHCP choice "
         "has no item the module takes, so write cannot change it. Each item is sent up to "
         "ten times in its wait (2 s, Save 5 s) until the module acknowledges it. "
         "Prints the module's line as "
         "apply does: PASS or FAIL, the address the module answered from and each item's "
         "old and new value.",
         writeOptions(),
         {"reader-module-cli write 00-90-A0-00-00-01 --ip 192.168.0.20 --port 50000",
          "reader-module-cli write 00-90-A0-00-00-01 --mode tcp-client --dry-run",
          "reader-module-cli write 00-90-A0-00-00-01 --port 4001 --force --at 10.0.0.7"}},
        {"apply",
         {"FILE"},
         "Write and verify many modules from one CSV or JSON file, one module per row or "
         "object (a JSON array, or one object a line as read --all --json prints them): a mac "
         "column or key and one per item; user, pppoe and password are taken and not written. "
         "Modules at different addresses are written at once. A module the search does not "
         "list is asked by its MAC (a read request every 500 ms for 3 s) and, when it answers, "
         "written as the others. Prints one line per module in "
         "the file's order: PASS, FAIL, or after a signal how far it got (NOT-STARTED, "
         "NOT-SAVED with the items pending, SAVED-NOT-VERIFIED), the address it answered "
         "from and each item's old and new value; then a summary line on standard error. "
         "Fails when any module does. Ctrl+C, SIGTERM or SIGHUP starts no more modules and "
         "lets those under way finish; a second one stops at once (exit 130, 143, 129).",
         applyOptions(),
         {"reader-module-cli apply modules.csv --report report.csv",
          "reader-module-cli apply site.jsonl --parallel 32",
          "reader-module-cli apply modules.csv --dry-run --search",
          "modules.csv:  mac,ip,port\n                00-90-A0-00-00-01,192.168.0.20,50000",
          "modules.json: [{\"mac\": \"00-90-A0-00-00-01\", \"ip\": \"192.168.0.20\"}]",
          "site.jsonl:   {\"mac\": \"00-90-A0-00-00-01\", \"ip\": \"192.168.0.20\"}\n"
          "                {\"mac\": \"00-90-A0-00-00-02\", \"ip\": \"192.168.0.21\"}"},
         applyColumns()},
        {"reader",
         {"IP"},
         "Connect to the reader at IP, print its device ID, then every card it reports, "
         "answering each with the buzzer, until the count or the time is reached or Ctrl+C. "
         "Cards that come faster than they can be taken are counted, told and make it fail; "
         "the device ID is never lost to them.",
         {readerPort(),
          {"count", "N", "stop after N cards"},
          {"seconds", "N", "stop after N seconds"}},
         {"reader-module-cli reader 192.168.0.18 --count 10"}},
        {"relay",
         {"IP N on|off|read", "IP all-on|all-off|refresh"},
         "Switch or read the relays of the module at IP and print each relay's state from "
         "its answer. A switch without a valid answer fails; the relays it was meant for are "
         "then read once, and what they read now is told.",
         {readerPort()},
         {"reader-module-cli relay 192.168.0.18 3 on",
          "reader-module-cli relay 192.168.0.18 refresh --json"}},
        {"sweep",
         {"NETWORK"},
         "Try a TCP connection to each host of a /24 network (three octets, such as "
         "192.168.0) and print each host that accepts.",
         {{"first", "N",
           defaulted("the first host number, " + std::to_string(sweep::kLowestHost) + " to " +
                         std::to_string(sweep::kHighestHost),
                     sweep::kFirstHost)},
          {"last", "N",
           defaulted("the last host number, the first to " + std::to_string(sweep::kHighestHost),
                     sweep::kHighestHost)},
          {"time", "MS",
           defaulted("milliseconds each host gets, " + std::to_string(sweep::kShortestHostTime) +
                         " to " + std::to_string(sweep::kLongestHostTime),
                     sweep::kHostTime)},
          {"parallel", "N",
           defaulted("hosts tried at once, 1 to " + std::to_string(sweep::kMostProbes),
                     sweep::kMostProbes)},
          readerPort(),
          quiet()},
         {"reader-module-cli sweep 192.168.0 --first 10 --last 40 --parallel 8"}},
        {"site-test",
         {""},
         "Link every reader of a site at once: those the search finds, those given by --ip, "
         "or those whose MACs a CSV or JSON file lists as apply takes it. Print each link, "
         "device ID, card (each answered with the buzzer) and relay answer as it comes; a "
         "lost link is tried again every 5 s. A reader passes when it gave its device ID and "
         "at least one card, and every relay answered when --relays was given. At the end, "
         "print a summary line; fails unless every reader passed.",
         siteTestOptions(),
         {"reader-module-cli site-test --relays --until all-passed --report site.html",
          "reader-module-cli site-test --ip 192.168.0.18 --ip 192.168.0.19 --json",
          "reader-module-cli site-test --until 5m",
          "reader-module-cli site-test --from modules.csv --report site.csv"}},
    };
    return commands;
}

} // namespace

std::span<const CommandEntry> commandEntries() {
    return table();
}

const CommandEntry* commandEntry(std::string_view name) {
    const auto& commands = table();
    const auto at = std::find_if(commands.begin(), commands.end(),
                                 [name](const CommandEntry& c) { return c.name == name; });
    return at == commands.end() ? nullptr : &*at;
}

const OptionEntry* optionEntry(const CommandEntry& command, std::string_view name) {
    const auto at = std::find_if(command.options.begin(), command.options.end(),
                                 [name](const OptionEntry& o) { return o.name == name; });
    return at == command.options.end() ? nullptr : &*at;
}

} // namespace rmt
