// The traffic log: the last frames the tool sent or received, each with its
// meaning and with any password masked, in a ring of bounded size that drops
// the oldest frame and counts what it dropped.
#pragma once

#include "log/frame_meaning.h"
#include "net/traffic.h"

#include <QObject>
#include <vector>

namespace rmt {

struct TrafficEntry {
    TrafficEvent event; // the bytes already masked
    QString meaning;
};

class TrafficRing : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kDefaultCapacity = 100'000;

    explicit TrafficRing(qsizetype capacity = kDefaultCapacity);

    // Keeps every frame the tap reports from now on.
    void listen(TrafficTap& tap);
    void record(const TrafficEvent& event);
    void clear();

    qsizetype size() const { return m_size; }
    qsizetype capacity() const { return m_capacity; }
    // Entry i, the oldest kept first.
    const TrafficEntry& at(qsizetype i) const;
    // Frames dropped to make room since the last clear.
    quint64 dropped() const { return m_dropped; }
    // Frames recorded since the last clear, dropped ones included.
    quint64 recorded() const { return m_dropped + static_cast<quint64>(m_size); }

signals:
    void cleared();

private:
    // Grows to the capacity as frames come, then wraps.
    std::vector<TrafficEntry> m_slots;
    qsizetype m_capacity;
    qsizetype m_first = 0;
    qsizetype m_size = 0;
    quint64 m_dropped = 0;
    FrameMeanings m_meanings;
};

} // namespace rmt
