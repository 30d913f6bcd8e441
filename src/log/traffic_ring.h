// The traffic log: the last frames the tool sent or received, each with its
// meaning and with any password masked, bounded in frames and in bytes: it
// drops the oldest frames and counts what it dropped.
#pragma once

#include "log/frame_meaning.h"
#include "log/password_mask.h"
#include "net/traffic.h"

#include <QObject>
#include <deque>

namespace rmt {

struct TrafficEntry {
    TrafficEvent event; // the bytes already masked
    QString meaning;
};

class TrafficRing : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kDefaultCapacity = 100'000;
    static constexpr qsizetype kDefaultByteCapacity = 64 * 1024 * 1024;
    // What an entry costs besides its bytes, about: its slot, its addresses
    // and its meaning.
    static constexpr qsizetype kEntryCost = 320;

    explicit TrafficRing(qsizetype capacity = kDefaultCapacity,
                         qsizetype byteCapacity = kDefaultByteCapacity);

    // Keeps every frame the tap reports from now on.
    void listen(TrafficTap& tap);
    // A frame longer than the whole byte capacity keeps its first bytes
    // only; any other is kept whole, the oldest frames making room for it.
    void record(const TrafficEvent& event);
    void clear();

    qsizetype size() const { return static_cast<qsizetype>(m_entries.size()); }
    qsizetype capacity() const { return m_capacity; }
    qsizetype byteCapacity() const { return m_byteCapacity; }
    // What the kept entries cost, their bytes and kEntryCost each.
    qsizetype bytes() const { return m_bytes; }
    // Entry i, the oldest kept first.
    const TrafficEntry& at(qsizetype i) const { return m_entries[static_cast<std::size_t>(i)]; }
    // Frames dropped to make room since the last clear.
    quint64 dropped() const { return m_dropped; }
    // Frames recorded since the last clear, dropped ones included.
    quint64 recorded() const { return m_dropped + static_cast<quint64>(size()); }

signals:
    void cleared();

private:
    static qsizetype costOf(const TrafficEntry& entry);
    void dropOldest();

    std::deque<TrafficEntry> m_entries;
    qsizetype m_capacity;
    qsizetype m_byteCapacity;
    qsizetype m_bytes = 0;
    quint64 m_dropped = 0;
    FrameMeanings m_meanings;
    // Not cleared with the log: a record asked for before a clear is still
    // masked after it.
    PasswordMask m_mask;
};

} // namespace rmt
