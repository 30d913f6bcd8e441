// The IPv4 packets a capture shows for the recorded frames: each datagram or
// chunk gets an IPv4 header and a UDP or TCP header rebuilt from the recorded
// addresses and ports, with valid checksums and, for TCP, sequence and
// acknowledgement numbers that follow each connection's bytes.
#pragma once

#include "net/traffic.h"

#include <QByteArray>
#include <QList>
#include <map>
#include <tuple>

namespace rmt {

class CapturePackets {
public:
    // The packets for the next frame in the order they travelled: one for a
    // datagram, one per segment for a chunk too long for one packet.
    QList<QByteArray> packets(const TrafficEvent& event);

private:
    using Flow = std::tuple<quint32, quint16, quint32, quint16>; // from, port, to, port
    // The next sequence number each direction of each connection sends.
    std::map<Flow, quint32> m_nextSequence;
};

} // namespace rmt
