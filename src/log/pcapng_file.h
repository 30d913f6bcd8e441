// The traffic log as a pcapng capture that packet analysers open: one
// section, one raw-IPv4 interface, one enhanced packet block per packet,
// time-stamped in microseconds.
#pragma once

#include "log/traffic_ring.h"

#include <QString>

namespace rmt {

// The kept entries that match the address filter, oldest first. False, with
// the reason, when the file cannot be written.
bool saveTrafficPcapng(const TrafficRing& ring, const QString& filter, const QString& path,
                       QString* error);

} // namespace rmt
