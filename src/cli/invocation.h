// A command line of the program, taken apart into the command to run and its
// checked values, or refused with the reason before anything is sent.
#pragma once

#include "site/codec_write_items.h"
#include "site/exit_status.h"
#include "protocol/module_values.h"

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace rmt {

// Where the search and the configuration frames go.
struct SearchOptions {
    std::string broadcast = std::string(kDefaultBroadcast);
    std::string adapter;       // empty: none named
    bool everyAdapter = false; // every up IPv4 adapter, each module configured through its own
    std::string localIp;       // empty: the PC's own
    int modulePort = kDiscoveryPort;
    int localPort = kReplyPort;
};

struct DiscoverCommand {
    SearchOptions search;
};

inline constexpr int kReadTimeoutSeconds = waits::kModuleRead / 1000;
inline constexpr int kReadParallel = 16; // as apply's

struct ReadCommand {
    SearchOptions search;
    std::string mac; // MacText
    bool fields = false;
    int timeoutSeconds = kReadTimeoutSeconds; // the read gives up when no record came by then
    bool all = false; // every module the search finds, one record a line; no MAC
    int parallel = kReadParallel; // with all: modules read at once
};

struct WriteCommand {
    SearchOptions search;
    std::string mac;   // MacText
    ItemSet items;     // at least one item or the assign choice
    std::string tcpIp; // empty: the items go by UDP
    int readerPort = kReaderPort;
    bool dryRun = false;
    bool force = false; // write a new address another module has, or to the one at `at`
    std::string at;     // with force: of the addresses the MAC answers from, the one written
};

inline constexpr int kApplyParallel = 16;

struct ApplyCommand {
    SearchOptions search;
    std::string file;
    std::string report;            // empty: no report file
    int parallel = kApplyParallel; // modules at different addresses written at once
    bool force = false;            // write a new address that a module outside the file has
    bool dryRun = false;           // print every module's frames and send nothing
    bool searchFirst = false;      // a dry run that searches and reads each module
    bool quiet = false;            // no progress line on a terminal
};

struct ReaderCommand {
    std::string ip;
    int readerPort = kReaderPort;
    std::optional<int> count;
    std::optional<int> seconds;
};

enum class RelayAction { On, Off, Read, AllOn, AllOff, Refresh };

struct RelayCommand {
    std::string ip;
    int readerPort = kReaderPort;
    int relay = 0; // 1..8 for On, Off and Read; 0 for the actions on all relays
    RelayAction action = RelayAction::Refresh;
};

struct SweepCommand {
    std::string network; // three octets joined by "."
    int firstHost = sweep::kFirstHost;
    int lastHost = sweep::kHighestHost;
    int hostTimeMs = sweep::kHostTime;
    int parallel = sweep::kMostProbes; // connects in flight at once
    int readerPort = kReaderPort;
    bool quiet = false; // no progress line on a terminal
};

// The readers of a site linked at once, each card and relay answer printed.
struct SiteTestCommand {
    SearchOptions search;
    std::vector<std::string> ips; // --ip, in order; none: the search's or the file's
    std::string from;             // --from: an apply file whose MACs name the readers
    bool relays = false;          // the relay test once every reader is linked
    bool untilAllPassed = false;
    std::optional<int> untilSeconds; // none: until every reader passed, or Ctrl+C
    std::string report;              // CSV, or HTML when it ends in .html
    int readerPort = kReaderPort;
};

using Command = std::variant<DiscoverCommand, ReadCommand, WriteCommand, ApplyCommand,
                             ReaderCommand, RelayCommand, SweepCommand, SiteTestCommand>;

struct Invocation {
    enum class Outcome { Run, Help, Refused };
    Outcome outcome = Outcome::Refused;
    Command command;
    bool json = false;
    std::string text; // Help: the text to print; Refused: the reason, for stderr
    ExitStatus status() const {
        return outcome == Outcome::Refused ? ExitStatus::BadUsage : ExitStatus::Success;
    }
};

// The arguments after the program name. Options take their value as the next
// argument or after "="; --json and --help go with every command.
Invocation parseInvocation(std::span<const std::string> arguments);

} // namespace rmt
