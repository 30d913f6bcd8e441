// A real broadcast network for discovery: a pc namespace and module
// namespaces on one bridge (scripts/netns-lab), the module emulator serving
// every module namespace, and the window run inside the pc namespace.
// Shared by the namespace test and the discovery benchmark; needs root.
#pragma once

#include "app/form1.h"
#include "net/qt_net.h"

#include "../support/recording_notices.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include <unistd.h>

namespace rmt::test {

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

struct LabModule {
    QString ns;
    QString address;
};

// The namespaces of one tag, removed again when this goes, whatever happened.
class NetnsLab {
public:
    NetnsLab(const QString& tag, int modules) : m_tag(tag) {
        QProcess up;
        up.start(script(), {QStringLiteral("up"), tag, QString::number(modules)});
        if (!up.waitForFinished(120'000) || up.exitStatus() != QProcess::NormalExit ||
            up.exitCode() != 0) {
            m_error = QString::fromUtf8(up.readAllStandardError());
            return;
        }
        const QStringList lines =
            QString::fromUtf8(up.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            const QStringList parts = line.split(u' ');
            if (parts.size() == 2)
                m_modules.append({parts[0], parts[1]});
        }
    }
    ~NetnsLab() {
        QProcess down;
        down.start(script(), {QStringLiteral("down"), m_tag});
        down.waitForFinished(120'000);
    }
    NetnsLab(const NetnsLab&) = delete;
    NetnsLab& operator=(const NetnsLab&) = delete;

    QString error() const { return m_error; }
    const QList<LabModule>& modules() const { return m_modules; }
    QString pcNamespace() const { return QStringLiteral("rmt-%1-pc").arg(m_tag); }
    // Runs `ip` on the pc namespace, e.g. {"route", "del", "default"}.
    bool ipInPc(const QStringList& arguments) const {
        return QProcess::execute(QStringLiteral("ip"),
                                 QStringList{QStringLiteral("-n"), pcNamespace()} + arguments) == 0;
    }

private:
    static QString script() {
        return QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
               QStringLiteral("/../../scripts/netns-lab");
    }
    QString m_tag;
    QString m_error;
    QList<LabModule> m_modules;
};

// One emulator process serving a module in each namespace; it sockets stay
// in the namespace they were made in. Module k gets the MAC after module k-1's.
class LabEmulator {
public:
    LabEmulator(const QList<LabModule>& modules, const QString& firstMac) {
        QStringList arguments{QStringLiteral("--mac"), firstMac};
        for (const LabModule& m : modules)
            arguments << QStringLiteral("--netns") << m.ns;
        // Its frame log is dropped: nobody reads the pipe while the window
        // runs, and a full pipe would stall the modules.
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(RMT_SIM_PROGRAM), arguments);
        const QDeadlineTimer deadline(60'000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            if (m_process.canReadLine() || m_process.waitForReadyRead(200)) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line == "ready") {
                    m_ready = true;
                    return;
                }
            }
        }
    }
    ~LabEmulator() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

// What one discovery in the pc namespace showed.
struct PcSideResult {
    bool ran = false;
    QString failure;
    QList<QPair<QString, QString>> rows; // ListIP, ListMAC
    QList<RecordedMessage> boxes;
    int replies = 0;            // datagrams that reached the socket
    double lastReplyToEnd = -1; // ms from the last reply to the end of the window
};

inline constexpr char kPcSideOption[] = "--pc-side";

// Parent side: runs `program --pc-side BUTTON` inside the pc namespace.
inline PcSideResult discoverInPc(const NetnsLab& lab, const QString& program,
                                 const QString& button) {
    PcSideResult result;
    QProcess child;
    child.start(QStringLiteral("ip"),
                {QStringLiteral("netns"), QStringLiteral("exec"), lab.pcNamespace(), program,
                 QString::fromLatin1(kPcSideOption), button});
    if (!child.waitForFinished(60'000)) {
        child.kill();
        child.waitForFinished(5000);
        result.failure = QStringLiteral("the window in the pc namespace did not finish");
        return result;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        result.failure = QStringLiteral("the window in the pc namespace failed: ") +
                         QString::fromUtf8(child.readAllStandardError());
        return result;
    }
    const QStringList lines =
        QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList f = line.split(u'\t');
        if (f[0] == u"row" && f.size() == 3)
            result.rows.append({f[1], f[2]});
        else if (f[0] == u"box" && f.size() == 3)
            result.boxes.append({f[2], f[1]});
        else if (f[0] == u"replies" && f.size() == 2)
            result.replies = f[1].toInt();
        else if (f[0] == u"window" && f.size() == 2)
            result.lastReplyToEnd = f[1].toDouble();
    }
    result.ran = true;
    return result;
}

// Child side, inside the pc namespace: the real window on the real sockets
// with the module's defaults (broadcast 255.255.255.255), one discovery
// started with BUTTON ("Command16" or "Commands"), the outcome on stdout.
inline int pcSideMain(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString button = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Command16");
    QtNetServices net;
    RecordingNotices notices;
    Form1 window(net, notices, NetSettings{});
    FormContext& form = window.context();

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
    QObject::connect(&form.timerUDP, &IntervalTimer::tick, [&] { endNs = clock.nsecsElapsed(); });

    if (button == u"Commands")
        form.controls.check(QStringLiteral("Check3")).click();
    clock.start();
    form.controls.button(button).click();
    const QDeadlineTimer deadline(30'000);
    while (form.state.discoveryOpen && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    QTextStream out(stdout);
    QListWidget& ips = form.controls.list(QStringLiteral("ListIP"));
    QListWidget& macs = form.controls.list(QStringLiteral("ListMAC"));
    for (int i = 0; i < ips.count(); ++i)
        out << "row\t" << ips.item(i)->text() << '\t'
            << (i < macs.count() ? macs.item(i)->text() : QString()) << '\n';
    for (const RecordedMessage& m : notices.messages)
        out << "box\t" << m.title << '\t' << m.text << '\n';
    out << "replies\t" << replies << '\n';
    if (lastReplyNs >= 0 && endNs >= 0)
        out << "window\t" << QString::number((endNs - lastReplyNs) / 1e6, 'f', 3) << '\n';
    return form.state.discoveryOpen ? 1 : 0;
}

} // namespace rmt::test
