/*
 * Runs a program through `ip netns exec` and waits in short slices, so that both the time limit
 * and the caller's stop function are noticed while it runs. Whatever output it gave is kept even
 * when it had to be killed.
 */
#include "netns_timed_run.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kStopPollMs = 50;

} // namespace

TimedRun runTimedInNamespace(const QString& ns, const QString& program,
                             const QStringList& arguments, int limitMs,
                             const std::function<bool()>& stop) {
    TimedRun run;
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(u"ip"_s, QStringList{u"netns"_s, u"exec"_s, ns, program} + arguments);
    const QDeadlineTimer deadline(limitMs);
    // The slice is cut to the time left: with 20 ms to go it waits 20, not 50.
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired() && !(stop && stop()))
        child.waitForFinished(int(std::clamp<qint64>(deadline.remainingTime(), 1, kStopPollMs)));
    const bool ended = child.state() == QProcess::NotRunning;
    if (!ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    run.elapsedMs = clock.elapsed();
    run.output = QString::fromUtf8(child.readAllStandardOutput());
    run.errorOutput = QString::fromUtf8(child.readAllStandardError());
    // A process that failed to start is also NotRunning, so ended alone would not prove a run.
    run.finished = ended && child.error() != QProcess::FailedToStart &&
                   child.exitStatus() == QProcess::NormalExit;
    if (run.finished)
        run.exitCode = child.exitCode();
    return run;
}

} // namespace rmt::test
