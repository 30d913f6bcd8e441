#include "log/capture_packets.h"

#include <QHostAddress>
#include <QtEndian>

namespace rmt {

namespace {

constexpr int kIpHeader = 20;
constexpr int kUdpHeader = 8;
constexpr int kTcpHeader = 20;
constexpr qsizetype kLongestSegment = 65'000;
constexpr quint8 kTtl = 64;
constexpr quint8 kProtocolTcp = 6;
constexpr quint8 kProtocolUdp = 17;
constexpr quint8 kPushAck = 0x18;
constexpr quint16 kWindow = 65'535;

// An address that does not parse (never bound, not IPv4) shows as 0.0.0.0.
quint32 ipv4(const QString& text) {
    bool ok = false;
    const quint32 address = QHostAddress(text).toIPv4Address(&ok);
    return ok ? address : 0;
}

void put16(QByteArray& packet, int at, quint16 value) {
    qToBigEndian(value, packet.data() + at);
}
void put32(QByteArray& packet, int at, quint32 value) {
    qToBigEndian(value, packet.data() + at);
}

// The one's-complement sum of 16-bit words, folded, before the final inversion.
quint32 sumWords(const char* data, qsizetype size, quint32 sum = 0) {
    const auto* bytes = reinterpret_cast<const quint8*>(data);
    for (qsizetype i = 0; i + 1 < size; i += 2)
        sum += static_cast<quint32>(bytes[i] << 8 | bytes[i + 1]);
    if (size % 2)
        sum += static_cast<quint32>(bytes[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return sum;
}

quint16 checksum(quint32 folded) {
    return static_cast<quint16>(~folded & 0xFFFF);
}

// IPv4 header, then the transport header and payload with its checksum over
// the pseudo header.
QByteArray ipv4Packet(quint8 protocol, quint32 from, quint32 to, const QByteArray& transport,
                      int checksumAt) {
    QByteArray packet(kIpHeader, '\0');
    packet[0] = 0x45;
    put16(packet, 2, static_cast<quint16>(kIpHeader + transport.size()));
    packet[8] = static_cast<char>(kTtl);
    packet[9] = static_cast<char>(protocol);
    put32(packet, 12, from);
    put32(packet, 16, to);
    put16(packet, 10, checksum(sumWords(packet.constData(), kIpHeader)));

    QByteArray pseudo(12, '\0');
    put32(pseudo, 0, from);
    put32(pseudo, 4, to);
    pseudo[9] = static_cast<char>(protocol);
    put16(pseudo, 10, static_cast<quint16>(transport.size()));
    QByteArray segment = transport;
    quint16 sum =
        checksum(sumWords(segment.constData(), segment.size(), sumWords(pseudo.constData(), 12)));
    if (protocol == kProtocolUdp && sum == 0)
        sum = 0xFFFF;
    put16(segment, checksumAt, sum);
    return packet + segment;
}

} // namespace

QList<QByteArray> CapturePackets::packets(const TrafficEvent& event) {
    const bool sent = event.direction == TrafficEvent::Direction::Sent;
    const quint32 local = ipv4(event.localAddress), remote = ipv4(event.remoteAddress);
    const quint32 from = sent ? local : remote, to = sent ? remote : local;
    const quint16 fromPort = sent ? event.localPort : event.remotePort;
    const quint16 toPort = sent ? event.remotePort : event.localPort;

    if (event.channel == TrafficEvent::Channel::Udp) {
        QByteArray udp(kUdpHeader, '\0');
        put16(udp, 0, fromPort);
        put16(udp, 2, toPort);
        put16(udp, 4, static_cast<quint16>(kUdpHeader + event.bytes.size()));
        return {ipv4Packet(kProtocolUdp, from, to, udp + event.bytes, 6)};
    }

    quint32& sequence =
        m_nextSequence.try_emplace(Flow{from, fromPort, to, toPort}, 1).first->second;
    const auto answer = m_nextSequence.try_emplace(Flow{to, toPort, from, fromPort}, 1).first;
    QList<QByteArray> out;
    for (qsizetype at = 0; at < event.bytes.size(); at += kLongestSegment) {
        const QByteArray payload = event.bytes.mid(at, kLongestSegment);
        QByteArray tcp(kTcpHeader, '\0');
        put16(tcp, 0, fromPort);
        put16(tcp, 2, toPort);
        put32(tcp, 4, sequence);
        put32(tcp, 8, answer->second);
        tcp[12] = static_cast<char>((kTcpHeader / 4) << 4);
        tcp[13] = static_cast<char>(kPushAck);
        put16(tcp, 14, kWindow);
        out << ipv4Packet(kProtocolTcp, from, to, tcp + payload, 16);
        sequence += static_cast<quint32>(payload.size());
    }
    return out;
}

} // namespace rmt
