#include "cli/commands.h"
#include "cli/network_choice.h"
#include "cli/reader_connect.h"
#include "relay/codec.h"

#include <QTimer>

namespace rmt {

namespace {

// The procedure for the action, with the state the command takes the
// relay to be in before it, so that on and off send 01 and 00.
int procedureFor(const RelayCommand& command, std::array<std::string, 8>& captions) {
    switch (command.action) {
    case RelayAction::On:
        captions[command.relay - 1] = std::string(kCaptionOpen);
        return command.relay;
    case RelayAction::Off:
        captions[command.relay - 1] = std::string(kCaptionClose);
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

} // namespace

ExitStatus runRelay(const RelayCommand& command, Printer& printer, InterruptWatch& interrupt) {
    EngineHost host(readerSettings(command.readerPort));
    Engines& engines = host.engines();
    const QString ip = QString::fromStdString(command.ip);
    QObject context;
    if (const QString problem = connectReader(host, ip, interrupt); !problem.isEmpty()) {
        printer.complain(problem.toStdString());
        return ExitStatus::Failed;
    }
    if (!awaitDeviceId(host, interrupt))
        return ExitStatus::Failed;

    Completion done(interrupt, ExitStatus::Failed);
    QObject::connect(&engines.relays, &RelayCommands::panelChanged, &context,
                     [&](const RelayPanelChange& change) {
                         for (std::size_t i = 0; i < change.lamps.size() && i < 8; ++i)
                             if (change.lamps[i] == LampColour::Yellow) {
                                 printer.complain("no valid answer from " + command.ip);
                                 return done.finish(ExitStatus::Failed);
                             }
                         for (std::size_t i = 0; i < change.captions.size(); ++i)
                             if (change.captions[i])
                                 printer.row(
                                     relayRecord(int(i) + 1, *change.captions[i] == kCaptionClose));
                         done.finish(ExitStatus::Success);
                     });
    QObject::connect(&engines.reader, &ReaderLink::linkClosed, &context, [&] {
        printer.complain("the reader at " + command.ip + " closed the connection");
        done.finish(ExitStatus::Failed);
    });
    // Cards pushed meanwhile keep the engine's wait going; the command gives
    // the answer twice the time a relay answer may take.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &context, [&] {
        printer.complain("no valid answer from " + command.ip);
        done.finish(ExitStatus::Failed);
    });
    deadline.start(2 * host.settings().times.relayAnswer);
    if (!engines.relays.runProcedure(procedureFor(command, host.captions()))) {
        printer.complain("the relay command could not be sent to " + command.ip);
        return ExitStatus::Failed;
    }
    return done.wait();
}

} // namespace rmt
