// What the benchmarks that drive the real window share: notices that never
// wait for a user, the process's resident memory and CPU time, card frames,
// and bounded turns of the event loop.
#pragma once

#include "app/widgets/notices.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <sys/resource.h>

namespace rmt::bench {

// Message boxes would wait for a user; the benchmarks have none.
class QuietNotices : public Notices {
public:
    void message(const QString& text, const QString&) override { messages << text; }
    void showModal(QDialog&) override {}
    bool confirm(const QString&, const QString&) override { return true; }
    QString chooseFile(const QString&, const QString&, bool) override { return {}; }
    QStringList messages;
};

// VmRSS of this process in kB; -1 when it cannot be read.
inline long vmRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// User and system CPU time of this process, in seconds.
inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The lowest and highest resident memory, sampled every second once `from`
// ms have passed since start().
struct RssRange {
    long lowKb = 0, highKb = 0;
    QElapsedTimer clock;
    QTimer sample;
    explicit RssRange(qint64 from) {
        QObject::connect(&sample, &QTimer::timeout, [this, from] {
            if (clock.elapsed() < from)
                return;
            const long rss = vmRssKb();
            lowKb = lowKb ? std::min(lowKb, rss) : rss;
            highKb = std::max(highKb, rss);
        });
    }
    void start() {
        clock.start();
        sample.start(1000);
    }
};

inline QByteArray longCardFrame(int number) {
    return "\x02" + QByteArray::number(number).rightJustified(10, '0') + "\r\n\x03";
}

inline QByteArray shortCardFrame(int number) {
    return "\x02" + QByteArray::number(number).rightJustified(8, '0') + "\r\n\x03";
}

// Turns the event loop until `done` holds or `ms` have passed, noting the
// longest time between two turns when asked.
inline bool runUntil(const std::function<bool()>& done, int ms, double* longestGapMs = nullptr) {
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (longestGapMs)
            *longestGapMs = std::max(*longestGapMs, (now - last) / 1e6);
        last = now;
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    check.start(1);
    if (!done())
        loop.exec();
    return done();
}

// Turns the event loop until `done` holds or `ms` have passed, asking every
// 5 ms: lighter than runUntil() where the loop's own blocks are measured.
template <class Done> bool waitFor(Done done, int ms) {
    QEventLoop loop;
    QTimer guard, poll;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    guard.start(ms);
    poll.start(5);
    loop.exec();
    return done();
}

} // namespace rmt::bench
