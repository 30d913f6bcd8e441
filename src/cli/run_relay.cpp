#include "cli/commands.h"
#include "cli/network_choice.h"
#include "cli/reader_connect.h"
#include "relay/codec.h"

#include <QTimer>
#include <algorithm>

namespace rmt {

namespace {

// The procedure for the action, with the state the command takes the
// relay to be in before it, so that on (open) and off send 01 and 00.
int procedureFor(const RelayCommand& command, RelayCommands& relays) {
    switch (command.action) {
    case RelayAction::On:
        relays.setRelayOpen(command.relay, false);
        return command.relay;
    case RelayAction::Off:
        relays.setRelayOpen(command.relay, true);
        return command.relay;
    case RelayAction::Read:
        return 8 + command.relay; // B9..B16
    case RelayAction::AllOn:
        return 17;
    case RelayAction::AllOff:
        return 18;
    case RelayAction::Refresh:
        return 19;
    }
    return 19;
}

bool switches(RelayAction action) {
    return action != RelayAction::Read && action != RelayAction::Refresh;
}

// The read of the relays a switching command was meant for.
int readProcedureFor(const RelayCommand& command) {
    return command.relay != 0 ? 8 + command.relay : 19;
}

// How one relay procedure ended.
struct ProcedureEnd {
    enum class Kind { Answered, NoValidAnswer, NotSent, Closed, Interrupted };
    Kind kind = Kind::Interrupted;
    RelayPanelChange change; // what a valid or invalid reply changed
};

// Runs procedure Bn and waits for its reply. Cards pushed meanwhile keep the
// engine's wait going; the command gives the answer twice the time a relay
// answer may take.
ProcedureEnd runProcedure(EngineHost& host, int n, InterruptWatch& interrupt) {
    using Kind = ProcedureEnd::Kind;
    Engines& engines = host.engines();
    ProcedureEnd end;
    Completion done(interrupt, ExitStatus::Failed);
    auto finish = [&](Kind kind) {
        if (!done.finished())
            end.kind = kind;
        done.finish(kind == Kind::Answered ? ExitStatus::Success : ExitStatus::Failed);
    };
    QObject context;
    QObject::connect(&engines.relays, &RelayCommands::panelChanged, &context,
                     [&](const RelayPanelChange& change) {
                         if (done.finished())
                             return;
                         end.change = change;
                         const bool unconfirmed =
                             std::find(change.lamps.begin(), change.lamps.begin() + 8,
                                       LampColour::Yellow) != change.lamps.begin() + 8;
                         finish(unconfirmed ? Kind::NoValidAnswer : Kind::Answered);
                     });
    QObject::connect(&engines.reader, &ReaderLink::linkClosed, &context,
                     [&] { finish(Kind::Closed); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &context, [&] { finish(Kind::NoValidAnswer); });
    deadline.start(2 * host.settings().times.relayAnswer);
    if (!engines.relays.runProcedure(n))
        return {Kind::NotSent, {}};
    done.wait();
    return end;
}

// The state a reply showed for the relay: on, off, or none.
std::optional<bool> stateShown(const RelayPanelChange& change, int relay) {
    return change.open[std::size_t(relay - 1)];
}

// A switching command got no valid answer: the relays it was meant for are
// read once, and what they read now tells whether it was carried out.
void reportReadAfter(EngineHost& host, const RelayCommand& command, Printer& printer,
                     InterruptWatch& interrupt) {
    const ProcedureEnd read = runProcedure(host, readProcedureFor(command), interrupt);
    if (read.kind == ProcedureEnd::Kind::Interrupted)
        return;
    const int first = command.relay != 0 ? command.relay : 1;
    const int last = command.relay != 0 ? command.relay : 8;
    for (int relay = first; relay <= last; ++relay) {
        const std::optional<bool> on = stateShown(read.change, relay);
        printer.complain("relay " + std::to_string(relay) + ": no answer to the command; " +
                         (on ? std::string("it now reads ") + (*on ? "on" : "off")
                             : std::string("the read was not answered either")));
        if (printer.json())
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

    const ProcedureEnd end =
        runProcedure(host, procedureFor(command, host.engines().relays), interrupt);
    switch (end.kind) {
    case ProcedureEnd::Kind::Answered:
        for (std::size_t i = 0; i < end.change.open.size(); ++i)
            if (end.change.open[i])
                printer.row(relayRecord(int(i) + 1, *end.change.open[i]));
        return ExitStatus::Success;
    case ProcedureEnd::Kind::NoValidAnswer:
        // The exit status stays a failure: the command was not confirmed.
        if (switches(command.action))
            reportReadAfter(host, command, printer, interrupt);
        else
            printer.complain("no valid answer from " + command.ip);
        return ExitStatus::Failed;
    case ProcedureEnd::Kind::NotSent:
        printer.complain("the relay command could not be sent to " + command.ip);
        return ExitStatus::Failed;
    case ProcedureEnd::Kind::Closed:
        printer.complain("the reader at " + command.ip + " closed the connection");
        return ExitStatus::Failed;
    case ProcedureEnd::Kind::Interrupted:
        break;
    }
    return ExitStatus::Failed;
}

} // namespace rmt
