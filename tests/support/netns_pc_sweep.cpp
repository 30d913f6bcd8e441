/*
 * Runs one address sweep in a child process and carries its outcome back as tab-separated lines of
 * text. In the parent, sweepInPc starts the given program in the pc namespace and sorts the lines
 * it printed into a result; in the child, pcSweepMain drives the window and prints those lines.
 * Both sides must agree on each line's leading tag and number of fields, because the parent skips
 * a line that fits none of its cases.
 */
#include "netns_pc_sweep.h"

#include "netns_pc_child.h"

#include "app/window/form1.h"
#include "controls_by_name.h"
#include "net/qt_net.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {

// A sweep of 253 hosts one probe at a time at 300 ms takes 76 s; many at once
// end far sooner. Past this the child stops its sweep and reports a failure.
constexpr int kSweepDeadlineMs = 30'000;
// The parent waits 15 s longer than the sweep may take, 45 s in all, so that a child whose sweep
// overruns can still stop it, print what it has and exit by itself.
constexpr int kChildDeadlineMs = kSweepDeadlineMs + 15'000;

} // namespace

PcSweepResult sweepInPc(const NetnsLab& lab, const QString& program, const QString& network) {
    PcSweepResult result;
    const PcChildRun run = runInPcNamespace(
        lab.pcNamespace(), program, {QString::fromLatin1(kPcSweepOption), network},
        kChildDeadlineMs);
    result.failure = run.failure;
    // ran stays false on this path, which is how a caller tells a failed run from a sweep that
    // found nothing.
    if (!run.failure.isEmpty())
        return result;
    for (const QString& line : run.lines) {
        const QStringList f = line.split(u'\t');
        // split keeps empty parts, so a row whose MAC is empty still has three fields and ips and
        // macs stay equally long.
        if (f[0] == u"row" && f.size() == 3) {
            result.ips.append(f[1]);
            result.macs.append(f[2]);
        } else if (f[0] == u"box" && f.size() == 3) {
            // The line carries the title before the text, while RecordedMessage takes the text
            // first, hence f[2] before f[1].
            result.boxes.append({f[2], f[1]});
        } else if (f[0] == u"status" && f.size() == 2) {
            result.status = f[1];
        } else if (f[0] == u"inputs" && f.size() == 3) {
            result.hostTimeMs = f[1].toInt();
            result.probesAtOnce = f[2].toInt();
        } else if (f[0] == u"elapsed" && f.size() == 2) {
            result.elapsedMs = f[1].toLongLong();
        }
    }
    result.ran = true;
    return result;
}

int pcSweepMain(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // Only the lab's pc namespace may see this sweep go out.
    if (argc < 3 || firstLocalIpv4() != NetnsLab::pcAddress()) {
        err << "the sweep runs only inside a lab's pc namespace, given a network\n";
        return 2;
    }
    const QStringList octets = QString::fromLocal8Bit(argv[2]).split(u'.');
    if (octets.size() != 3) {
        err << "the network is three octets: " << argv[2] << '\n';
        return 2;
    }
    QtNetServices net;
    RecordingNotices notices;
    Form1 window(net, notices, NetSettings{});
    Controls c(window);
    c.check(u"Check2"_s).click();
    c.check(u"Check3"_s).click();
    c.option(u"SweepTypedNet"_s).setChecked(true);
    for (int i = 0; i < 3; ++i)
        c.text(u"Textdip%1"_s.arg(i + 1)).setText(octets[i]);
    c.text(u"Textdip4"_s).setText(u"255"_s);
    c.text(u"SweepFirstHost"_s).setText(u"2"_s);

    QTextStream out(stdout);
    out << "inputs\t" << c.text(u"SweepTime"_s).text() << '\t' << c.text(u"SweepProbes"_s).text()
        << '\n';
    QElapsedTimer clock;
    clock.start();
    c.button(u"Commands"_s).click();
    const QDeadlineTimer deadline(kSweepDeadlineMs);
    // The thread never enters app.exec(), so the sweep moves on only through the events handled
    // here. The first recorded box counts as its end.
    while (notices.messages.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The time and the verdict are both taken before the STOP click: stopping adds nothing to the
    // elapsed time, and a box it might bring up is printed but does not turn an overrun into an
    // end.
    const qint64 elapsed = clock.elapsed();
    const bool ended = !notices.messages.isEmpty();
    if (!ended)
        c.button(u"Commands"_s).click(); // "STOP": every probe ends at once

    QListWidget& ips = c.list(u"ListIP"_s);
    QListWidget& macs = c.list(u"ListMAC"_s);
    // A row beyond the end of the MAC list is printed with an empty third field, as the parent
    // expects three.
    for (int i = 0; i < ips.count(); ++i)
        out << "row\t" << ips.item(i)->text() << '\t'
            << (i < macs.count() ? macs.item(i)->text() : QString()) << '\n';
    for (const RecordedMessage& m : notices.messages)
        out << "box\t" << m.title << '\t' << m.text << '\n';
    out << "status\t" << c.label(u"SweepStatus"_s).text() << '\n';
    out << "elapsed\t" << elapsed << '\n';
    out.flush();
    if (!ended)
        err << "no end of the sweep within " << kSweepDeadlineMs << " ms\n";
    return ended ? 0 : 1;
}

} // namespace rmt::test
