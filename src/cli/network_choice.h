// The addresses and ports a command talks through, from its options: a
// named adapter gives its own broadcast address and the PC's address on it.
#pragma once

#include "cli/invocation.h"
#include "cli/printer.h"
#include "net/settings.h"
#include "site/apply_file.h"
#include "site/value_checks.h"

#include <QString>

#include <optional>
#include <span>

namespace rmt {

struct NetworkChoice {
    NetSettings settings;
    QString adapter; // the adapter named, empty when none was
    QString problem; // empty when the network can be used as asked
};

NetworkChoice chooseNetwork(const SearchOptions& options);

// The reader port and the real protocol times; the PC's own address.
NetSettings readerSettings(int readerPort);

// The adapter whose network holds the address; empty when none does.
QString adapterFor(const QString& ip);

// The PC's own address on `settings` (its first when none is set) and the
// mask of the adapter that holds it; nullopt when it is not an address.
std::optional<PcNetwork> pcNetworkOf(const NetSettings& settings);

// The window's warnings, each led by "warning: " and told on standard error,
// for the addresses the items write that leave the PC's network (its /24
// assumed when no adapter holds the PC's address; none on every adapter: each
// module's is its adapter's). A warning that comes for several modules is
// told once, with their count and the first of them.
void warnOffNetwork(Printer& printer, const NetSettings& settings,
                    std::span<const ApplyModule> modules);

} // namespace rmt
