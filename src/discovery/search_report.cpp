#include "discovery/search_report.h"

#include "protocol/module_values.h"

#include <QLocale>
#include <algorithm>

namespace rmt {

using namespace Qt::StringLiterals;

void SearchReport::noteStray(const QString& from, int length) {
    ++strayCount;
    if (strays.size() < kStraysKept)
        strays.append({from, length});
}

SearchReport::Sender& SearchReport::sender(const QString& from) {
    auto at = m_senderAt.constFind(from);
    if (at == m_senderAt.cend()) {
        at = m_senderAt.insert(from, m_senders.size());
        m_senders.append({from, 0, 0});
    }
    return m_senders[*at];
}

void SearchReport::noteSender(const QString& from) {
    ++sender(from).datagrams;
}

void SearchReport::noteListed(const QString& from) {
    ++sender(from).listed;
}

int SearchReport::listed() const {
    int rows = 0;
    for (const Sender& s : m_senders)
        rows += s.listed;
    return rows;
}

QList<SearchReport::Sender> SearchReport::busiestSenders() const {
    QList<Sender> busiest = m_senders;
    std::stable_sort(busiest.begin(), busiest.end(),
                     [](const Sender& a, const Sender& b) { return a.datagrams > b.datagrams; });
    return busiest;
}

bool SearchReport::anySent() const {
    for (const Send& s : sends)
        if (s.failure.isEmpty())
            return true;
    return false;
}

QList<NoDeviceCause> likelyCauses(const SearchReport& r) {
    QList<NoDeviceCause> causes;
    if (r.everyAdapter && r.bound && r.adapters.isEmpty())
        causes.append(NoDeviceCause::NoAdapter);
    else if (r.bound && !r.anySent())
        causes.append(NoDeviceCause::SendFailed);
    if (r.bound && r.anySent() && r.strayCount == 0 && r.replies == 0)
        causes.append(NoDeviceCause::Silent);
    if (r.endedAtLongest)
        causes.append(NoDeviceCause::Flood);
    if (r.strayCount > 0)
        causes.append(NoDeviceCause::Malformed);
    if (!r.bound)
        causes.append(NoDeviceCause::PortHeld);
    return causes;
}

namespace {

QString seconds(int ms) {
    return u"%1 s"_s.arg(QString::number(ms / 1000.0));
}

QString causeText(NoDeviceCause cause, const SearchReport& r) {
    const quint16 port = r.localPort;
    switch (cause) {
    case NoDeviceCause::NoAdapter:
        return u"No network adapter of this PC is up: connect a cable or turn the adapter on."_s;
    case NoDeviceCause::SendFailed:
        return u"The search could not be sent (%1): check that the adapter has an address and a "
               u"route for the broadcast, and that no firewall on this PC refuses it."_s.arg(
                   r.sends.isEmpty() ? u"not sent"_s : r.sends.first().failure);
    case NoDeviceCause::Silent:
        return u"Nothing came back on any adapter: check the cables and the modules' power, and "
               u"whether a firewall on this PC blocks UDP port %1."_s.arg(port);
    case NoDeviceCause::Malformed:
        return u"Replies arrived but were malformed: another device answers the search, or the "
               u"modules are of another kind."_s;
    case NoDeviceCause::PortHeld:
        return u"UDP port %1 is held by another program: close it and search again."_s.arg(port);
    case NoDeviceCause::Flood:
        return u"Datagrams that pass for replies kept coming until the search ended at %1: a "
               u"device floods UDP port %2, most likely the busiest sender above; its rows are "
               u"no modules."_s.arg(seconds(waits::kLongestSearch))
                   .arg(port);
    }
    return {};
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items) {
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(u", "_s) + u" and "_s + items.last();
}

// A line for each send of the first request; the repeats that went out
// share one line, and each repeat that failed has its own.
QStringList sendLines(const QList<SearchReport::Send>& sends) {
    QStringList first, failedRepeats, repeatedAt;
    for (const SearchReport::Send& s : sends) {
        const QString through = s.adapter.isEmpty() ? QString() : u" through %1"_s.arg(s.adapter);
        if (s.atMs == 0 && s.failure.isEmpty())
            first << u"Sent the search to %1%2."_s.arg(s.to, through);
        else if (s.atMs == 0)
            first << u"Sending the search to %1%2 failed: %3."_s.arg(s.to, through, s.failure);
        else if (!s.failure.isEmpty())
            failedRepeats << u"Sending the search again to %1%2 at %3 failed: %4."_s.arg(
                s.to, through, seconds(s.atMs), s.failure);
        else if (!repeatedAt.contains(seconds(s.atMs)))
            repeatedAt << seconds(s.atMs);
    }
    if (!repeatedAt.isEmpty())
        first << u"Sent the search again at %1."_s.arg(listed(repeatedAt));
    return first + failedRepeats;
}

// How many senders are named one by one; the rest are counted on one line.
constexpr int kSendersNamed = 5;

// "127.0.0.9: 2,918 datagrams, 2,918 listed", the busiest first.
QStringList senderLines(const SearchReport& r) {
    const QLocale english(QLocale::English);
    const QList<SearchReport::Sender> senders = r.busiestSenders();
    QStringList lines;
    for (qsizetype i = 0; i < senders.size() && i < kSendersNamed; ++i)
        lines << u"  %1: %2 %3, %4 listed"_s.arg(
            senders[i].from, english.toString(senders[i].datagrams),
            senders[i].datagrams == 1 ? u"datagram"_s : u"datagrams"_s,
            english.toString(senders[i].listed));
    if (senders.size() > kSendersNamed)
        lines << u"  and %1 more senders"_s.arg(english.toString(senders.size() - kSendersNamed));
    return lines;
}

QString openingLine(const SearchReport& r) {
    if (r.listed() == 0)
        return u"No module answered the search."_s;
    const QString rows = QLocale(QLocale::English).toString(r.listed());
    if (r.endedAtLongest)
        return u"The search ended %1 after its first request with %2 rows listed, replies still "
               u"coming in."_s.arg(seconds(waits::kLongestSearch), rows);
    return u"The search listed %1 rows."_s.arg(rows);
}

} // namespace

QStringList describeSearch(const SearchReport& r) {
    QStringList lines{openingLine(r)};
    if (r.bound)
        lines << u"UDP port %1 was bound for the replies."_s.arg(r.localPort);
    else
        lines << u"UDP port %1 could not be bound (%2)."_s.arg(r.localPort).arg(r.bindError);
    if (r.bound && r.everyAdapter) {
        if (r.adapters.isEmpty())
            lines << u"No adapter was up to search on."_s;
        for (const Adapter& a : r.adapters)
            lines << u"Searched on %1, broadcast %2."_s.arg(
                a.label(), a.broadcast.isEmpty() ? u"none"_s : a.broadcast);
    }
    lines << sendLines(r.sends);
    if (r.bound) {
        if (r.strayCount == 0 && r.replies == 0) {
            lines << u"Nothing came in."_s;
        } else if (r.strayCount > 0) {
            QStringList seen;
            for (const SearchReport::Stray& s : r.strays)
                seen << u"%1 bytes from %2"_s.arg(s.length).arg(s.from);
            if (r.strayCount > r.strays.size())
                seen << u"%1 more"_s.arg(r.strayCount - r.strays.size());
            lines << u"%1 datagrams came in that were no reply: %2."_s.arg(r.strayCount)
                         .arg(seen.join(u", "_s));
        }
        if (r.strayCount > 0 || r.replies > 0)
            lines << u"What came in, by sender:"_s << senderLines(r);
    }
    const QList<NoDeviceCause> causes = likelyCauses(r);
    if (!causes.isEmpty()) {
        lines << u"Likely causes:"_s;
        for (qsizetype i = 0; i < causes.size(); ++i)
            lines << u"%1. %2"_s.arg(i + 1).arg(causeText(causes[i], r));
    }
    return lines;
}

} // namespace rmt
