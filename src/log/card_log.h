// The card log: every card a reader reported, with how often that card has
// been read and when it was first and last seen before; a read of the same
// card within a second of its last read is a repeat. Bounded like the
// traffic log: the oldest reads go first, the count of every read stays; and
// it remembers at most as many distinct cards, forgetting the one seen first.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <deque>

namespace rmt {

struct CardRead {
    qint64 timeMs = 0; // milliseconds since the epoch, UTC
    QString readerIp;
    QString deviceId;
    QString card;
    int timesRead = 0;          // this read included
    qint64 firstSeenMs = 0;     // the card's first read
    qint64 previousSeenMs = -1; // its read before this one; -1 on the first
    bool repeat = false;        // within kRepeatWindowMs of previousSeenMs
};

class CardLog : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kRepeatWindowMs = 1000;
    static constexpr qint64 kRecentWindowMs = 60'000;
    static constexpr qsizetype kDefaultCapacity = 100'000;

    // `capacity`: the reads kept and the distinct cards remembered.
    explicit CardLog(qsizetype capacity = kDefaultCapacity) : m_capacity(capacity) {}

    void add(qint64 timeMs, const QString& readerIp, const QString& deviceId, const QString& card);
    void clear();

    qsizetype size() const { return static_cast<qsizetype>(m_reads.size()); }
    const CardRead& at(qsizetype i) const { return m_reads[static_cast<std::size_t>(i)]; }
    // Every read since the last clear, dropped ones included.
    quint64 total() const { return m_total; }
    quint64 dropped() const { return m_total - static_cast<quint64>(m_reads.size()); }
    // Distinct cards remembered now, and forgotten to keep within the capacity:
    // a forgotten card read again counts from 1.
    qsizetype cardsRemembered() const { return m_seen.size(); }
    quint64 cardsForgotten() const { return m_forgotten; }
    // Reads at most a minute before nowMs.
    int readsInLastMinute(qint64 nowMs) const;

    // One read as a line of tab-separated cells, as a copy holds it.
    static QString line(const CardRead& read);

signals:
    void added();
    void cleared();

private:
    struct Seen {
        int times = 0;
        qint64 firstMs = 0;
        qint64 lastMs = 0;
    };
    qsizetype m_capacity;
    std::deque<CardRead> m_reads;
    QHash<QString, Seen> m_seen;
    std::deque<QString> m_firstSeen; // each remembered card once, in the order first seen
    quint64 m_total = 0;
    quint64 m_forgotten = 0;
};

// The cells of a read, in the columns of the table.
enum class CardColumn {
    Time,
    ReaderIp,
    DeviceId,
    Card,
    TimesRead,
    FirstSeen,
    LastSeen,
    Repeat,
    Count
};
QString cardColumnTitle(CardColumn column);
QString cardCell(const CardRead& read, CardColumn column);

} // namespace rmt
