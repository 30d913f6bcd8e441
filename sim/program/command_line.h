// The emulator's command line: the server options it asks for, or why it is refused.
#pragma once

#include "server/server_options.h"

#include <QString>
#include <QStringList>

namespace rmt::sim {

struct SimCommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    ServerOptions options;
    bool quiet = false; // no line for every frame in and out
    QString error;      // with Refuse
};

// arguments with the program name first, as QCoreApplication::arguments().
SimCommandLine parseSimCommandLine(const QStringList& arguments);
QString simHelp();

} // namespace rmt::sim
