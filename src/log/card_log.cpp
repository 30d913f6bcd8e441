#include "log/card_log.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

QString timeText(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
}

} // namespace

void CardLog::add(qint64 timeMs, const QString& readerIp, const QString& deviceId,
                  const QString& card) {
    if (!m_seen.contains(card)) {
        m_firstSeen.push_back(card);
        if (static_cast<qsizetype>(m_firstSeen.size()) > m_capacity) {
            m_seen.remove(m_firstSeen.front());
            m_firstSeen.pop_front();
            ++m_forgotten;
        }
    }
    Seen& seen = m_seen[card];
    CardRead read{timeMs,
                  readerIp,
                  deviceId,
                  card,
                  ++seen.times,
                  seen.times == 1 ? timeMs : seen.firstMs,
                  seen.times == 1 ? -1 : seen.lastMs,
                  false};
    read.repeat = read.previousSeenMs >= 0 && timeMs - read.previousSeenMs < kRepeatWindowMs;
    seen.firstMs = read.firstSeenMs;
    seen.lastMs = timeMs;
    m_reads.push_back(std::move(read));
    if (size() > m_capacity)
        m_reads.pop_front();
    ++m_total;
    emit added();
}

void CardLog::clear() {
    m_reads.clear();
    m_seen.clear();
    m_firstSeen.clear();
    m_total = 0;
    m_forgotten = 0;
    emit cleared();
}

int CardLog::readsInLastMinute(qint64 nowMs) const {
    const auto from = std::find_if(m_reads.rbegin(), m_reads.rend(), [nowMs](const CardRead& r) {
        return nowMs - r.timeMs > kRecentWindowMs;
    });
    return static_cast<int>(std::distance(m_reads.rbegin(), from));
}

QString CardLog::line(const CardRead& read) {
    QStringList cells;
    for (int c = 0; c < static_cast<int>(CardColumn::Count); ++c)
        cells << cardCell(read, static_cast<CardColumn>(c));
    return cells.join(u'\t');
}

QString cardColumnTitle(CardColumn column) {
    switch (column) {
    case CardColumn::Time:
        return u"Time"_s;
    case CardColumn::ReaderIp:
        return u"Reader IP"_s;
    case CardColumn::DeviceId:
        return u"Device ID"_s;
    case CardColumn::Card:
        return u"Card"_s;
    case CardColumn::TimesRead:
        return u"Times read"_s;
    case CardColumn::FirstSeen:
        return u"First seen"_s;
    case CardColumn::LastSeen:
        return u"Last seen"_s;
    case CardColumn::Repeat:
        return u"Repeat"_s;
    case CardColumn::Count:
        break;
    }
    return {};
}

QString cardCell(const CardRead& read, CardColumn column) {
    switch (column) {
    case CardColumn::Time:
        return timeText(read.timeMs);
    case CardColumn::ReaderIp:
        return read.readerIp;
    case CardColumn::DeviceId:
        return read.deviceId;
    case CardColumn::Card:
        return read.card;
    case CardColumn::TimesRead:
        return QString::number(read.timesRead);
    case CardColumn::FirstSeen:
        return timeText(read.firstSeenMs);
    case CardColumn::LastSeen:
        return read.previousSeenMs < 0 ? QString() : timeText(read.previousSeenMs);
    case CardColumn::Repeat:
        return read.repeat ? u"repeat"_s : QString();
    case CardColumn::Count:
        break;
    }
    return {};
}

} // namespace rmt
