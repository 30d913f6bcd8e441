// The traffic log as a pcapng capture that packet analysers open: one
// section, one raw-IPv4 interface, one enhanced packet block per packet,
// time-stamped in microseconds.
//
// Written by hand: the packet library Debian has (libpcap 1.10) reads pcapng
// but writes only the older pcap format; the tests read the file back with
// libpcap and tshark.
#pragma once

#include "log/traffic_ring.h"

#include <QString>

namespace rmt {

// The kept entries that match the address filter, oldest first. False, with
// the reason, when the file cannot be written.
bool saveTrafficPcapng(const TrafficRing& ring, const QString& filter, const QString& path,
                       QString* error);

} // namespace rmt
