// How long the window takes from the start of a process to its first painted
// frame, and how much resident memory it holds then, on the offscreen platform.
//
//   startup_bench [runs]     starts itself `runs` times (default 15) and prints
//                            the medians
//
// Each child builds the window as the program does (real sockets and timers,
// loopback broadcast address, nothing sent), shows it, waits for the first
// paint, reports and quits. The parent times from just before it starts a
// child to the child's report, so loading the libraries counts too.
#include "app/window/form1.h"
#include "app/widgets/notices.h"
#include "net/qt_net.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kChildOption = u"--child"_s;

// CLOCK_MONOTONIC is shared by all processes, so parent and child can compare.
qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

qint64 residentKb() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Calls `done` once the window's first paint has finished.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, std::function<void()> done) : m_done(std::move(done)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_done) {
            watched->removeEventFilter(this);
            // The children paint in the same pass; report after all of it.
            QTimer::singleShot(0, this, std::exchange(m_done, nullptr));
        }
        return false;
    }

private:
    std::function<void()> m_done;
};

int runChild(int argc, char* argv[]) {
    const qint64 entered = monotonicNs();
    QApplication app(argc, argv);
    rmt::NetSettings settings;
    settings.broadcastAddress = u"127.255.255.255"_s;
    rmt::QtNetServices net(settings.localAddress);
    rmt::ModalNotices notices;
    rmt::Form1 window(net, notices, settings);
    FirstPaint painted(window, [&] {
        const qint64 now = monotonicNs();
        std::printf("shown %lld inprocess %lld rss %lld\n", now, now - entered, residentKb());
        std::fflush(stdout);
        app.quit();
    });
    window.show();
    return app.exec();
}

struct Run {
    double startupMs = 0, inProcessMs = 0, residentMb = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool runOnce(const QString& program, Run& run) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(env);
    const qint64 started = monotonicNs();
    child.start(program, {kChildOption});
    if (!child.waitForFinished(30'000) || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished(1000);
        std::fprintf(stderr, "child failed: %s\n", child.readAllStandardError().constData());
        return false;
    }
    long long shown = 0, inProcess = 0, rss = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(), "shown %lld inprocess %lld rss %lld",
                    &shown, &inProcess, &rss) != 3)
        return false;
    run = {(shown - started) / 1e6, inProcess / 1e6, rss / 1024.0};
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == kChildOption)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    std::vector<double> startup, inProcess, resident;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!runOnce(QCoreApplication::applicationFilePath(), run))
            return 1;
        startup.push_back(run.startupMs);
        inProcess.push_back(run.inProcessMs);
        resident.push_back(run.residentMb);
    }
    std::printf("startup to first painted window, %d runs, offscreen platform\n", runs);
    std::printf("  process start to first paint: median %.1f ms (min %.1f, max %.1f)\n",
                median(startup), *std::min_element(startup.begin(), startup.end()),
                *std::max_element(startup.begin(), startup.end()));
    std::printf("  of which main() to first paint: median %.1f ms\n", median(inProcess));
    std::printf("  resident memory when shown: median %.1f MB (max %.1f)\n", median(resident),
                *std::max_element(resident.begin(), resident.end()));
    std::printf("  aim: under 300 ms and under 60 MB\n");
    return 0;
}
