// Ctrl+C, SIGTERM and SIGHUP as events: the handler writes the signal to a
// pipe that is read back on the event loop, so a command ends between two
// events and never in the middle of sending a frame.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace rmt {

class InterruptWatch : public QObject {
    Q_OBJECT
public:
    InterruptWatch();
    ~InterruptWatch() override;
    bool interrupted() const { return m_signals > 0; }
    // The signals come so far: the first asks a command to wind up, a second
    // to stop at once.
    int signalCount() const { return m_signals; }
    // The exit status of a command the first signal ended: 128 and its
    // number, as a shell reports it (130 for Ctrl+C, 143 SIGTERM, 129 SIGHUP).
    int exitCode() const { return 128 + m_first; }

signals:
    // Once for each signal.
    void interrupt();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_signals = 0;
    int m_first = 0;
};

} // namespace rmt
