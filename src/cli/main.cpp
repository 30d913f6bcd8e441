// reader-module-cli: every operation of the window from a script.
#include "cli/command_table.h"
#include "cli/commands.h"

#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments[0] == "--version") {
        rmt::Printer printer(false);
        printer.text(std::string(rmt::kProgramName) + " " + RMT_VERSION + "\n");
        return printer.outputFailed() ? int(rmt::ExitStatus::Failed) : 0;
    }
    const rmt::Invocation invocation = rmt::parseInvocation(arguments);
    rmt::Printer printer(invocation.json);
    switch (invocation.outcome) {
    case rmt::Invocation::Outcome::Help:
        printer.text(invocation.text);
        return printer.outputFailed() ? int(rmt::ExitStatus::Failed) : int(invocation.status());
    case rmt::Invocation::Outcome::Refused:
        printer.complain(invocation.text);
        return int(invocation.status());
    case rmt::Invocation::Outcome::Run:
        break;
    }
    rmt::InterruptWatch interrupt;
    const rmt::ExitStatus status = std::visit(
        [&](const auto& command) {
            using T = std::decay_t<decltype(command)>;
            if constexpr (std::is_same_v<T, rmt::DiscoverCommand>)
                return rmt::runDiscover(command, printer, interrupt);
            else if constexpr (std::is_same_v<T, rmt::ReadCommand>)
                return rmt::runRead(command, printer, interrupt);
            else if constexpr (std::is_same_v<T, rmt::WriteCommand>)
                return rmt::runWrite(command, printer, interrupt);
            else if constexpr (std::is_same_v<T, rmt::ApplyCommand>)
                return rmt::runApply(command, printer, interrupt);
            else if constexpr (std::is_same_v<T, rmt::ReaderCommand>)
                return rmt::runReader(command, printer, interrupt);
            else if constexpr (std::is_same_v<T, rmt::RelayCommand>)
                return rmt::runRelay(command, printer, interrupt);
            else if constexpr (std::is_same_v<T, rmt::SiteTestCommand>)
                return rmt::runSiteTest(command, printer, interrupt);
            else
                return rmt::runSweep(command, printer, interrupt);
        },
        invocation.command);
    // A signal that cut a command short; the reader's normal end is its own.
    if (interrupt.interrupted() && status != rmt::ExitStatus::Success)
        return interrupt.exitCode();
    if (printer.outputFailed())
        return int(rmt::ExitStatus::Failed);
    return int(status);
}
