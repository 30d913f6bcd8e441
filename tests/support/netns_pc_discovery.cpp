/*
 * Runs a discovery in a real window inside the pc namespace and brings the result back to the
 * calling test. discoverInPc() starts the program there with the option, the button name and
 * perhaps the adapter option; pcSideMain() reads them from argv, clicks the button, waits for the
 * search to close and prints what the window shows. The tab-separated lines tagged row, box,
 * replies and window are the only link between the two, so writer and parser must change together.
 */
#include "netns_pc_discovery.h"
#include "engines/engine_parts.h"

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

PcSideResult discoverInPc(const NetnsLab& lab, const QString& program, const QString& button) {
    return discoverInPc(lab.pcNamespace(), program, button, false);
}

// On a failure only that text is filled in and ran stays as it was. Otherwise each line is sorted
// by its tag and field count, and lines that fit none are ignored.
PcSideResult discoverInPc(const QString& pcNamespace, const QString& program, const QString& button,
                          bool everyAdapter) {
    PcSideResult result;
    QStringList arguments{QString::fromLatin1(kPcSideOption), button};
    if (everyAdapter)
        arguments << QString::fromLatin1(kEveryAdapterOption);
    const PcChildRun run = runInPcNamespace(pcNamespace, program, arguments, 60'000);
    result.failure = run.failure;
    if (!run.failure.isEmpty())
        return result;
    for (const QString& line : run.lines) {
        const QStringList f = line.split(u'\t');
        // split() keeps empty fields, so a row without a tooltip still has four. seenVia grows
        // with rows, which keeps their indexes paired.
        if (f[0] == u"row" && (f.size() == 3 || f.size() == 4)) {
            result.rows.append({f[1], f[2]});
            result.seenVia.append(f.value(3));
        } else if (f[0] == u"box" && f.size() == 3)
            result.boxes.append({f[2], f[1]});
        else if (f[0] == u"replies" && f.size() == 2)
            result.replies = f[1].toInt();
        else if (f[0] == u"window" && f.size() == 2)
            result.lastReplyToEnd = f[1].toDouble();
    }
    result.ran = true;
    return result;
}

int pcSideMain(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString button = argc > 2 ? QString::fromLocal8Bit(argv[2]) : u"Command16"_s;
    QtNetServices net;
    RecordingNotices notices;
    NetSettings settings;
    settings.everyAdapter = argc > 3 && qstrcmp(argv[3], kEveryAdapterOption) == 0;
    Form1 window(net, notices, settings);
    FormContext& form = window.context();
    Controls controls(window);

    // The times start at -1, meaning not seen. Both handlers are connected before the click so
    // that no early reply is missed.
    QElapsedTimer clock;
    qint64 lastReplyNs = -1;
    qint64 endNs = -1;
    int replies = 0;
    QObject::connect(&net.traffic(), &TrafficTap::observed, [&](const TrafficEvent& e) {
        if (e.direction == TrafficEvent::Direction::Received &&
            e.channel == TrafficEvent::Channel::Udp) {
            lastReplyNs = clock.nsecsElapsed();
            ++replies;
        }
    });
    // Each tick overwrites the time, so the last one before the loop ends is what counts.
    QObject::connect(&form.engines.parts().timerUDP(), &IntervalTimer::tick,
                     [&] { endNs = clock.nsecsElapsed(); });

    if (button == u"Commands")
        controls.check(u"Check3"_s).click();
    clock.start();
    controls.button(button).click();
    // Half the 60 seconds the parent allows, so a search that hangs still gets to print its state
    // before the parent would kill it.
    const QDeadlineTimer deadline(30'000);
    while (form.engines.parts().search.discoveryOpen() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    QTextStream out(stdout);
    QListWidget& ips = controls.list(u"ListIP"_s);
    QListWidget& macs = controls.list(u"ListMAC"_s);
    for (int i = 0; i < ips.count(); ++i)
        out << "row\t" << ips.item(i)->text() << '\t'
            << (i < macs.count() ? macs.item(i)->text() : QString()) << '\t'
            << ips.item(i)->toolTip() << '\n';
    for (const RecordedMessage& m : notices.messages)
        out << "box\t" << m.title << '\t' << m.text << '\n';
    out << "replies\t" << replies << '\n';
    // Nanoseconds become milliseconds with three decimals: 2,500,000 is printed as 2.500. Without
    // a reply or a tick the line is left out.
    if (lastReplyNs >= 0 && endNs >= 0)
        out << "window\t" << QString::number((endNs - lastReplyNs) / 1e6, 'f', 3) << '\n';
    // Status 1 for a search still open makes runInPcNamespace() report a failure, with the lines
    // printed above in its text.
    return form.engines.parts().search.discoveryOpen() ? 1 : 0;
}

} // namespace rmt::test
