/*
 * Renders traffic entries as text cells, the shared source for the address filter, the
 * tab-separated line and the saved file. trafficCell() turns one entry and column into text;
 * matchesAddress() searches its address cells, and trafficLine() joins all of them. Saving writes
 * a title row in the same column order, then the matching entries, oldest first.
 */
#include "log/traffic_text.h"

#include "common/bytes.h"

#include <QDateTime>
#include <QSaveFile>
#include <QTextStream>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

QString endpoint(const QString& address, quint16 port) {
    return u"%1:%2"_s.arg(address).arg(port);
}

// Bytes 01 AB 0F become "01 AB 0F": two upper-case digits each, a space between.
QString hexOf(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace

QString trafficColumnTitle(TrafficColumn column) {
    switch (column) {
    case TrafficColumn::Time:
        return u"Time"_s;
    case TrafficColumn::Direction:
        return u"Direction"_s;
    case TrafficColumn::Channel:
        return u"Protocol"_s;
    case TrafficColumn::Local:
        return u"Local"_s;
    case TrafficColumn::Remote:
        return u"Remote"_s;
    case TrafficColumn::Length:
        return u"Length"_s;
    case TrafficColumn::Hex:
        return u"Bytes"_s;
    case TrafficColumn::Meaning:
        return u"Meaning"_s;
    // Count only ends the column loops and gives an empty text; with no default here, a compiler
    // can warn about a column left out.
    case TrafficColumn::Count:
        break;
    }
    return {};
}

QString trafficCell(const TrafficEntry& entry, TrafficColumn column) {
    const TrafficEvent& e = entry.event;
    switch (column) {
    case TrafficColumn::Time:
        // Shown in the local time zone, as fromMSecsSinceEpoch() gives it.
        return QDateTime::fromMSecsSinceEpoch(e.wallClockMs).toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
    case TrafficColumn::Direction:
        return e.direction == TrafficEvent::Direction::Sent ? u"sent"_s : u"received"_s;
    case TrafficColumn::Channel:
        return e.channel == TrafficEvent::Channel::Udp ? u"UDP"_s : u"TCP"_s;
    case TrafficColumn::Local:
        return endpoint(e.localAddress, e.localPort);
    case TrafficColumn::Remote:
        return endpoint(e.remoteAddress, e.remotePort);
    case TrafficColumn::Length:
        // The bytes kept, which are fewer than travelled when the ring cut an oversized frame.
        return QString::number(e.bytes.size());
    case TrafficColumn::Hex:
        return hexOf(e.bytes);
    case TrafficColumn::Meaning:
        return entry.meaning;
    case TrafficColumn::Count:
        break;
    }
    return {};
}

bool matchesAddress(const TrafficEntry& entry, const QString& filter) {
    return filter.isEmpty() || trafficCell(entry, TrafficColumn::Local).contains(filter) ||
           trafficCell(entry, TrafficColumn::Remote).contains(filter);
}

QString trafficLine(const TrafficEntry& entry) {
    QStringList cells;
    // The cast relies on the columns running from 0 up to Count without gaps.
    for (int c = 0; c < static_cast<int>(TrafficColumn::Count); ++c)
        cells << trafficCell(entry, static_cast<TrafficColumn>(c));
    return cells.join(u'\t');
}

bool saveTrafficText(const TrafficRing& ring, const QString& filter, const QString& path,
                     QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    QTextStream out(&file);
    QStringList titles;
    for (int c = 0; c < static_cast<int>(TrafficColumn::Count); ++c)
        titles << trafficColumnTitle(static_cast<TrafficColumn>(c));
    out << titles.join(u'\t') << u'\n';
    // Counts all frames the ring dropped, whatever the filter, so a reader knows the log does not
    // start at the beginning.
    if (ring.dropped() > 0)
        out << u"(%1 older frames dropped)"_s.arg(ring.dropped()) << u'\n';
    for (qsizetype i = 0; i < ring.size(); ++i)
        if (matchesAddress(ring.at(i), filter))
            out << trafficLine(ring.at(i)) << u'\n';
    // The stream holds text in its own buffer; without this flush, commit() could finish a file
    // that lacks its last lines.
    out.flush();
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace rmt
