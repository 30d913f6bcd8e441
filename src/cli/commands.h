// The commands of the program, each run on the engines over real sockets.
#pragma once

#include "site/exit_status.h"
#include "cli/interrupt_watch.h"
#include "cli/invocation.h"
#include "cli/printer.h"

namespace rmt {

ExitStatus runDiscover(const DiscoverCommand& command, Printer& printer, InterruptWatch& interrupt);
ExitStatus runRead(const ReadCommand& command, Printer& printer, InterruptWatch& interrupt);
ExitStatus runWrite(const WriteCommand& command, Printer& printer, InterruptWatch& interrupt);
ExitStatus runApply(const ApplyCommand& command, Printer& printer, InterruptWatch& interrupt);
ExitStatus runReader(const ReaderCommand& command, Printer& printer, InterruptWatch& interrupt);
ExitStatus runRelay(const RelayCommand& command, Printer& printer, InterruptWatch& interrupt);
ExitStatus runSiteTest(const SiteTestCommand& command, Printer& printer, InterruptWatch& interrupt);
ExitStatus runSweep(const SweepCommand& command, Printer& printer, InterruptWatch& interrupt);

} // namespace rmt
