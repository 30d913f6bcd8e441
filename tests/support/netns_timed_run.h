// A program run inside a network namespace (`ip netns exec`) under a time
// limit, for the labs that judge its exit status and time it: killed at the
// limit or as soon as the caller asks it to stop.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace rmt::test {

struct TimedRun {
    bool finished = false; // it ended by itself within the limit
    int exitCode = -1;     // its exit status when it finished normally
    QString output;        // its standard output
    QString errorOutput;   // its standard error
    qint64 elapsedMs = 0;  // from start to end (or to its kill)
};

// STOP, when given, is asked every 50 ms; true kills the program at once
// (an interrupted benchmark, a cap reached).
TimedRun runTimedInNamespace(const QString& ns, const QString& program,
                             const QStringList& arguments, int limitMs,
                             const std::function<bool()>& stop = {});

} // namespace rmt::test
