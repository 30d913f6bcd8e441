// A test program run again inside a lab's pc namespace, the way the window
// is run where the lab's network is: its standard output as lines, or why it
// gave none.
#pragma once

#include <QString>
#include <QStringList>

namespace rmt::test {

struct PcChildRun {
    QStringList lines; // the child's standard output, a line each
    QString failure;   // empty when the child finished with status 0
};

// Runs program with arguments in pcNamespace (`ip netns exec`), killed when
// it has not finished after deadlineMs.
PcChildRun runInPcNamespace(const QString& pcNamespace, const QString& program,
                            const QStringList& arguments, int deadlineMs);

} // namespace rmt::test
