// The reader link opened on the engines: Winsock1 connected to the reader's
// port, within the reader connect time-out, with the device-ID request sent.
#pragma once

#include "cli/completion.h"
#include "engines/qt_engine_host.h"

#include <QString>

namespace rmt {

// Empty when the link stands; else why not.
QString connectReader(EngineHost& host, const QString& ip, InterruptWatch& interrupt);

// Every connection of Winsock1 asks for the device ID first, and its reply
// answers nothing else: waits for it, or for as long as a relay answer may
// take. False on Ctrl+C.
bool awaitDeviceId(EngineHost& host, InterruptWatch& interrupt);

} // namespace rmt
