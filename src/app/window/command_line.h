// The program's command line: what the user asked for, or why it is refused.
// Read by hand on purpose: six options, help and version winning over any
// fault, and refusals in the program's own words ("--broadcast: "x" is not a
// dotted IPv4 address ..."); QCommandLineParser gives its own wording for a
// missing value or an unknown option, and mapping its texts back would take
// more than this reader does.
#pragma once

#include "protocol/module_values.h"

#include <QString>
#include <QStringList>

namespace rmt {

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    QString broadcastAddress = QString::fromLatin1(kDefaultBroadcast);
    QString localAddress; // empty: the PC's own
    bool demo = false;
    QString error; // with Refuse: what was wrong, for stderr
    // --broadcast was on the line: it wins over the remembered address, and
    // without it the search goes to every adapter.
    bool broadcastGiven = false;
    // --defaults: the remembered settings are neither read nor written.
    bool builtInDefaults = false;
};

// arguments without the program name.
CommandLine parseCommandLine(const QStringList& arguments);
QString commandLineHelp(const QString& programName);

// Four decimal parts 0..255 joined by ".", nothing else.
bool isDottedIpv4(const QString& text);

} // namespace rmt
