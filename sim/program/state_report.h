// The lines the emulator prints for the relay and state commands.
#pragma once

#include <QStringList>

namespace rmt::sim {

class ModuleServer;

// "module 1 relays 05 open 1 3", one line per module.
QStringList relayReport(ModuleServer& server);

// Per module: "module K ip=... mac=... device-id=... relays=.. buzzer=N
// connections=N listening=yes|no netns=NAME|-", then "stored K ..." and
// "pending K ..." with the configuration as key=value; the last line is "end".
// Texts are percent-encoded, so no value holds a space.
QStringList stateReport(ModuleServer& server);

} // namespace rmt::sim
