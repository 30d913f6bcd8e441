#include "cli/commands.h"
#include "cli/network_choice.h"
#include "cli/reader_connect.h"
#include "relay/codec.h"

#include <QTimer>
#include <algorithm>

namespace rmt {

namespace {

// Sends the command for the action: on and off switch the relay open and
// closed, whatever the engine last knew of it.
bool sendCommand(const RelayCommand& command, Engines& relays) {
    switch (command.action) {
    case RelayAction::On:
        return relays.switchRelay(command.relay, true);
    case RelayAction::Off:
        return relays.switchRelay(command.relay, false);
    case RelayAction::Read:
        return relays.readRelay(command.relay);
    case RelayAction::AllOn:
        return relays.allRelays(true);
    case RelayAction::AllOff:
        return relays.allRelays(false);
    case RelayAction::Refresh:
        return relays.refreshRelays();
    }
    return relays.refreshRelays();
}

bool switches(RelayAction action) {
    return action != RelayAction::Read && action != RelayAction::Refresh;
}

// The read of the relays a switching command was meant for.
RelayCommand readFor(const RelayCommand& command) {
    RelayCommand read = command;
    read.action = command.relay != 0 ? RelayAction::Read : RelayAction::Refresh;
    return read;
}

// How one relay command ended.
struct CommandEnd {
    enum class Kind { Answered, NoValidAnswer, NotSent, Closed, Interrupted };
    Kind kind = Kind::Interrupted;
    RelayPanelChange change; // what a valid or invalid reply changed
};

// Sends the command and waits for its reply. Cards pushed meanwhile keep the
// engine's wait going; the command gives the answer twice the time a relay
// answer may take.
CommandEnd runCommand(EngineHost& host, const RelayCommand& command, InterruptWatch& interrupt) {
    using Kind = CommandEnd::Kind;
    Engines& engines = host.engines();
    CommandEnd end;
    Completion done(interrupt, ExitStatus::Failed);
    auto finish = [&](Kind kind) {
        if (!done.finished())
            end.kind = kind;
        done.finish(kind == Kind::Answered ? ExitStatus::Success : ExitStatus::Failed);
    };
    QObject context;
    QObject::connect(
        &engines, &Engines::relaysChanged, &context, [&](const RelayPanelChange& change) {
            auto any = [&change](RelayState state) {
                return std::find(change.relays.begin(), change.relays.end(), state) !=
                       change.relays.end();
            };
            // Relays made unknown tell the link went, not an
            // answer: its close or the deadline ends the wait.
            if (done.finished() || any(RelayState::Unknown))
                return;
            end.change = change;
            finish(any(RelayState::NoValidAnswer) ? Kind::NoValidAnswer : Kind::Answered);
        });
    QObject::connect(&engines, &Engines::readerLinkClosed, &context, [&] { finish(Kind::Closed); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &context, [&] { finish(Kind::NoValidAnswer); });
    deadline.start(2 * host.settings().times.relayAnswer);
    if (!sendCommand(command, engines))
        return {Kind::NotSent, {}};
    done.wait();
    return end;
}

// The position a reply told for the relay: on, off, or none.
std::optional<bool> stateShown(const RelayPanelChange& change, int relay) {
    const std::optional<RelayState> state = change.relays[std::size_t(relay - 1)];
    if (state == RelayState::Open || state == RelayState::Closed)
        return state == RelayState::Open;
    return std::nullopt;
}

// A switching command got no valid answer: the relays it was meant for are
// read once, and what they read now tells whether it was carried out.
void reportReadAfter(EngineHost& host, const RelayCommand& command, Printer& printer,
                     InterruptWatch& interrupt) {
    const CommandEnd read = runCommand(host, readFor(command), interrupt);
    if (read.kind == CommandEnd::Kind::Interrupted)
        return;
    const int first = command.relay != 0 ? command.relay : 1;
    const int last = command.relay != 0 ? command.relay : 8;
    for (int relay = first; relay <= last; ++relay) {
        const std::optional<bool> on = stateShown(read.change, relay);
        printer.complain("relay " + std::to_string(relay) + ": no answer to the command; " +
                         (on ? std::string("it now reads ") + (*on ? "on" : "off")
                             : std::string("the read was not answered either")));
        printer.row(unansweredRelayRecord(relay, on));
    }
}

} // namespace

ExitStatus runRelay(const RelayCommand& command, Printer& printer, InterruptWatch& interrupt) {
    QtEngineHost host(readerSettings(command.readerPort));
    const QString ip = QString::fromStdString(command.ip);
    if (const QString problem = connectReader(host, ip, interrupt); !problem.isEmpty()) {
        printer.complain(problem.toStdString());
        return ExitStatus::Failed;
    }
    if (!awaitDeviceId(host, interrupt))
        return ExitStatus::Failed;

    const CommandEnd end = runCommand(host, command, interrupt);
    switch (end.kind) {
    case CommandEnd::Kind::Answered:
        for (int relay = 1; relay <= 8; ++relay)
            if (const std::optional<bool> on = stateShown(end.change, relay))
                printer.row(relayRecord(relay, *on));
        return ExitStatus::Success;
    case CommandEnd::Kind::NoValidAnswer:
        // The exit status stays a failure: the command was not confirmed.
        if (switches(command.action))
            reportReadAfter(host, command, printer, interrupt);
        else
            printer.complain("no valid answer from " + command.ip);
        return ExitStatus::Failed;
    case CommandEnd::Kind::NotSent:
        printer.complain("the relay command could not be sent to " + command.ip);
        return ExitStatus::Failed;
    case CommandEnd::Kind::Closed:
        printer.complain("the reader at " + command.ip + " closed the connection");
        return ExitStatus::Failed;
    case CommandEnd::Kind::Interrupted:
        break;
    }
    return ExitStatus::Failed;
}

} // namespace rmt
