// The traffic log as text: the columns of an entry, the address filter, and
// the lines a copy or a text file holds.
#pragma once

#include "log/traffic_ring.h"

#include <QString>
#include <QStringList>

namespace rmt {

enum class TrafficColumn { Time, Direction, Channel, Local, Remote, Length, Hex, Meaning, Count };

QString trafficColumnTitle(TrafficColumn column);
QString trafficCell(const TrafficEntry& entry, TrafficColumn column);

// True when the filter is empty or either end's "address:port" contains it.
bool matchesAddress(const TrafficEntry& entry, const QString& filter);

// One entry as a line: the cells joined by tabs.
QString trafficLine(const TrafficEntry& entry);

// The kept entries that match the filter, oldest first, with a title line
// and, when the ring has dropped frames, a line that says how many. False,
// with the reason, when the file cannot be written.
bool saveTrafficText(const TrafficRing& ring, const QString& filter, const QString& path,
                     QString* error);

} // namespace rmt
