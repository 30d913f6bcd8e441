#include "netns_pc_reader.h"
#include "engines/engine_parts.h"

#include "netns_pc_child.h"

#include "app/widgets/control_names.h"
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

// The child's start and end on top of its wait for a box.
constexpr int kChildMarginMs = 15'000;
// Once the first box is there, what follows it at once is kept too.
constexpr int kAfterFirstBoxMs = 200;

} // namespace

PcReaderResult chooseReaderInPc(const NetnsLab& lab, const QString& program, const QString& ip,
                                int connectMs, int capMs) {
    PcReaderResult result;
    const PcChildRun run = runInPcNamespace(
        lab.pcNamespace(), program,
        {QString::fromLatin1(kPcReaderOption), ip, QString::number(connectMs),
         QString::number(capMs)},
        capMs + kChildMarginMs);
    result.failure = run.failure;
    if (!run.failure.isEmpty())
        return result;
    for (const QString& line : run.lines) {
        const QStringList f = line.split(u'\t');
        if (f[0] == u"box" && f.size() == 3)
            result.boxes.append({f[2], f[1]});
        else if (f[0] == u"state" && f.size() == 2)
            result.linkState = f[1];
        else if (f[0] == u"elapsed" && f.size() == 2)
            result.elapsedMs = f[1].toLongLong();
    }
    result.ran = true;
    return result;
}

int pcReaderMain(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // Only the lab's pc namespace may see this connect go out.
    if (argc < 5 || firstLocalIpv4() != NetnsLab::pcAddress()) {
        err << "the reader is chosen only inside a lab's pc namespace, given its IP, the "
               "connect time-out and the wait\n";
        return 2;
    }
    const QString ip = QString::fromLocal8Bit(argv[2]);
    const int connectMs = QByteArray(argv[3]).toInt();
    const int capMs = QByteArray(argv[4]).toInt();
    if (connectMs <= 0 || capMs <= 0) {
        err << "the connect time-out and the wait are milliseconds\n";
        return 2;
    }
    NetSettings settings;
    settings.broadcastAddress = NetnsLab::broadcastAddress();
    settings.localAddress = NetnsLab::pcAddress();
    settings.times.readerConnect = connectMs;
    QtNetServices net(settings.localAddress);
    RecordingNotices notices;
    Form1 window(net, notices, settings);
    FormContext& form = window.context();
    Controls c(window);

    // As after "Search Device" (which cannot be answered through a module
    // that drops everything): the list belongs to the reader panel and holds
    // the reader's row, which the user clicks.
    form.engines.parts().session.chooseReaderContext();
    c.list(control::ListIP).addItem(ip);
    QElapsedTimer clock;
    clock.start();
    c.list(control::ListIP).setCurrentRow(0);
    const QDeadlineTimer deadline(capMs);
    while (notices.messages.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 elapsed = notices.messages.isEmpty() ? -1 : clock.elapsed();
    const QDeadlineTimer settle(kAfterFirstBoxMs);
    while (elapsed >= 0 && !settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);

    QTextStream out(stdout);
    for (const RecordedMessage& m : notices.messages)
        out << "box\t" << m.title << '\t' << m.text << '\n';
    out << "state\t" << c.label(control::LinkState).text() << '\n';
    out << "elapsed\t" << elapsed << '\n';
    return 0;
}

} // namespace rmt::test
