// What the benchmarks that drive the real window share: notices that never
// wait for a user, the process's resident memory, card frames, and a bounded
// turn of the event loop that can note its longest gap.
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

inline QByteArray longCardFrame(int number) {
    return "\x02" + QByteArray::number(number).rightJustified(10, '0') + "\r\n\x03";
}

inline QByteArray shortCardFrame(int number) {
    return "\x02" + QByteArray::number(number).rightJustified(8, '0') + "\r\n\x03";
}

// Turns the event loop until `done` holds or `ms` have passed, noting the
// longest time between two turns when asked.
inline bool runUntil(const std::function<bool()>& done, int ms,
                     double* longestGapMs = nullptr) {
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

} // namespace rmt::bench
