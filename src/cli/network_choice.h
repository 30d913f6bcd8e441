// The addresses and ports a command talks through, from its options: a
// named adapter gives its own broadcast address and the PC's address on it.
#pragma once

#include "cli/invocation.h"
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

} // namespace rmt
