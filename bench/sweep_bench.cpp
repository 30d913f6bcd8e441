// How long a sweep of 127.0.0.2 to 127.0.0.254 takes on real sockets with
// three listening modules, against the time it would take if every host used
// up its whole per-host time; and how many probes a second go out when most
// hosts refuse at once.
#include "app/form1.h"
#include "net/qt_net.h"
#include "server/module_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Records message boxes instead of blocking on them.
struct QuietNotices : rmt::Notices {
    void message(const QString& text, const QString&) override { messages << text; }
    void showModal(QDialog&) override {}
    QStringList messages;
};

quint16 freeTcpPort() {
    QTcpServer probe;
    probe.listen(QHostAddress(u"127.0.0.1"_s), 0);
    return probe.serverPort();
}

struct Run {
    qint64 totalMs = 0;
    int probes = 0;
    int found = 0;
    std::vector<qint64> gapsUs; // from one probe's outcome to the next outcome
};

Run sweep(int hostTimeMs, quint16 port, const QStringList& listening) {
    std::vector<std::unique_ptr<rmt::sim::ModuleServer>> modules;
    for (const QString& address : listening) {
        rmt::sim::ServerOptions options;
        options.firstAddress = QHostAddress(address);
        options.udpPort = freeTcpPort();
        options.tcpPort = port;
        auto server = std::make_unique<rmt::sim::ModuleServer>(options);
        QString error;
        if (!server->start(&error))
            qFatal("module on %s: %s", qPrintable(address), qPrintable(error));
        modules.push_back(std::move(server));
    }

    rmt::NetSettings settings;
    settings.broadcastAddress = u"127.255.255.255"_s;
    settings.discoveryPort = 0;
    settings.localPort = 0;
    settings.readerPort = port;
    settings.localAddress = u"127.0.0.1"_s;
    rmt::QtNetServices net(settings.localAddress);
    QuietNotices notices;
    rmt::Form1 window(net, notices, settings);
    rmt::Controls& c = window.controls();
    c.option(u"SweepTypedNet"_s).setChecked(true);
    c.text(u"Textdip1"_s).setText(u"127"_s);
    c.text(u"Textdip2"_s).setText(u"0"_s);
    c.text(u"Textdip3"_s).setText(u"0"_s);
    c.text(u"SweepFirstHost"_s).setText(u"2"_s);
    c.text(u"SweepTime"_s).setText(QString::number(hostTimeMs));
    c.check(u"Check2"_s).click();
    c.check(u"Check3"_s).click();

    Run run;
    QElapsedTimer clock;
    qint64 lastNs = 0;
    auto outcome = [&] {
        const qint64 now = clock.nsecsElapsed();
        run.gapsUs.push_back((now - lastNs) / 1000);
        lastNs = now;
        ++run.probes;
    };
    rmt::TcpLink& link = window.engines().winsock1();
    QObject::connect(&link, &rmt::TcpLink::connected, &window, outcome);
    QObject::connect(&link, &rmt::TcpLink::errorOccurred, &window, outcome);

    QEventLoop loop;
    QTimer guard; // a sweep that hangs must still end the program
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(253 * hostTimeMs + 10000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!notices.messages.isEmpty())
            loop.quit();
    });
    poll.start(1);
    clock.start();
    c.button(u"Commands"_s).click();
    loop.exec();
    run.totalMs = clock.elapsed();
    run.found = c.list(u"ListIP"_s).count();
    if (notices.messages != QStringList{u"scan completed！"_s})
        qFatal("the sweep did not complete");
    return run;
}

qint64 percentile(std::vector<qint64> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList modules{u"127.0.0.10"_s, u"127.0.0.100"_s, u"127.0.0.250"_s};
    std::printf("sweep of 127.0.0.2..254, modules on %s\n", qPrintable(modules.join(u", "_s)));
    std::printf("%10s %10s %12s %8s %8s %10s %10s %10s\n", "host ms", "total ms", "253*host ms",
                "ratio", "found", "probes/s", "p50 us", "p99 us");
    for (int hostTimeMs : {300, 50, 10}) {
        const Run run = sweep(hostTimeMs, freeTcpPort(), modules);
        const double ceiling = 253.0 * hostTimeMs;
        std::printf("%10d %10lld %12.0f %8.4f %8d %10.0f %10lld %10lld\n", hostTimeMs, run.totalMs,
                    ceiling, run.totalMs / ceiling, run.found,
                    run.probes * 1000.0 / std::max<qint64>(1, run.totalMs),
                    percentile(run.gapsUs, 0.5), percentile(run.gapsUs, 0.99));
    }
    return 0;
}
