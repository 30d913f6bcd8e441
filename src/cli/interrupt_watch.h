// Ctrl+C as an event: SIGINT is written to a pipe by its handler and read
// back on the event loop, so a command ends between two events and never in
// the middle of sending a frame.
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
    bool interrupted() const { return m_interrupted; }

signals:
    void interrupt();

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_interrupted = false;
};

} // namespace rmt
