// The reader link opened on the engines: Winsock1 connected to the reader's
// port, within the connect time-out, with the device-ID request sent.
#pragma once

#include "cli/completion.h"
#include "cli/engine_host.h"

#include <QString>

namespace rmt {

// Empty when the link stands; else why not.
QString connectReader(EngineHost& host, const QString& ip, InterruptWatch& interrupt);

} // namespace rmt
