// The addresses and ports a command talks through, from its options: a
// named adapter gives its own broadcast address and the PC's address on it.
#pragma once

#include "cli/invocation.h"
#include "cli/printer.h"
#include "net/settings.h"

#include <QString>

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

// The window's warnings, each led by "warning: " and told on standard error,
// for the addresses the items write that leave the network of the PC's own
// address on `settings` (its /24 assumed).
void warnOffNetwork(Printer& printer, const NetSettings& settings, const ItemSet& items,
                    std::string_view module);

} // namespace rmt
