/*
 * Runs a program through `ip netns exec` and returns either its output lines or a failure text,
 * never both.
 */
#include "netns_pc_child.h"

#include <QProcess>

namespace rmt::test {

using namespace Qt::StringLiterals;

PcChildRun runInPcNamespace(const QString& pcNamespace, const QString& program,
                            const QStringList& arguments, int deadlineMs) {
    PcChildRun run;
    QProcess child;
    child.start(u"ip"_s, QStringList{u"netns"_s, u"exec"_s, pcNamespace, program} + arguments);
    // The kill is followed by a second wait so that the process is reaped before the QProcess
    // goes.
    if (!child.waitForFinished(deadlineMs)) {
        child.kill();
        child.waitForFinished(5000);
        run.failure = u"the program in the pc namespace did not finish"_s;
        return run;
    }
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    // The child's own output is added to the failure, since lines is left empty here.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        run.failure = u"the program in the pc namespace failed: "_s +
                      QString::fromUtf8(child.readAllStandardError()) + out;
        return run;
    }
    run.lines = out.split(u'\n', Qt::SkipEmptyParts);
    return run;
}

} // namespace rmt::test
