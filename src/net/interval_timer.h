// An interval timer that ticks on the user-interface thread. It ticks while it
// is enabled and its interval is above 0: one interval after it was enabled or
// its interval was last set, then every interval.
#pragma once

#include <QObject>

namespace rmt {

// The interval of a timer at rest, as every timer starts.
inline constexpr int kRestingIntervalMs = 1000;

class IntervalTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Setting the interval of an enabled timer restarts its count; 0 halts it.
    void setInterval(int ms) {
        m_interval = ms;
        reschedule();
    }
    int interval() const { return m_interval; }
    void start() {
        m_enabled = true;
        reschedule();
    }
    void stop() {
        m_enabled = false;
        cancel();
    }
    bool isEnabled() const { return m_enabled; }
    bool isActive() const { return m_enabled && m_interval > 0; }

signals:
    void tick();

protected:
    // (Re)start a periodic countdown of ms milliseconds; call fire() on expiry.
    virtual void schedule(int ms) = 0;
    virtual void cancel() = 0;
    void fire() { emit tick(); }

private:
    void reschedule() {
        if (isActive())
            schedule(m_interval);
        else
            cancel();
    }
    int m_interval = kRestingIntervalMs;
    bool m_enabled = false;
};

// Stop the timer and give it back its resting interval.
inline void putToRest(IntervalTimer& timer) {
    timer.stop();
    timer.setInterval(kRestingIntervalMs);
}

// Stop the timer, set its interval, start it: the tick comes one interval
// after the last restart, so a burst of arrivals yields one tick.
inline void restartTimer(IntervalTimer& timer, int ms) {
    timer.stop();
    timer.setInterval(ms);
    timer.start();
}

} // namespace rmt
