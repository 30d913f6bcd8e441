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

// The fields of the IPv4 header, by offset.
namespace ip {
constexpr int kVersionAndLength = 0;
constexpr quint8 kVersion4Of5Words = 0x45; // version 4, a header of five 32-bit words
constexpr int kTotalLength = 2;
constexpr int kTtl = 8;
constexpr int kProtocol = 9;
constexpr int kChecksum = 10;
constexpr int kSource = 12;
constexpr int kDestination = 16;
} // namespace ip

// The pseudo header a transport checksum covers: source, destination, a
// zero byte, the protocol and the transport's length.
namespace pseudo {
constexpr int kSize = 12;
constexpr int kSource = 0;
constexpr int kDestination = 4;
constexpr int kProtocol = 9;
constexpr int kLength = 10;
} // namespace pseudo

// The offsets of the UDP and TCP header fields.
constexpr int kSourcePort = 0;
constexpr int kDestinationPort = 2;
constexpr int kUdpLength = 4;
constexpr int kUdpChecksum = 6;
constexpr int kTcpSequence = 4;
constexpr int kTcpAcknowledgement = 8;
constexpr int kTcpDataOffset = 12;
constexpr int kTcpFlags = 13;
constexpr int kTcpWindow = 14;
constexpr int kTcpChecksum = 16;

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
    packet[ip::kVersionAndLength] = static_cast<char>(ip::kVersion4Of5Words);
    put16(packet, ip::kTotalLength, static_cast<quint16>(kIpHeader + transport.size()));
    packet[ip::kTtl] = static_cast<char>(kTtl);
    packet[ip::kProtocol] = static_cast<char>(protocol);
    put32(packet, ip::kSource, from);
    put32(packet, ip::kDestination, to);
    put16(packet, ip::kChecksum, checksum(sumWords(packet.constData(), kIpHeader)));

    QByteArray header(pseudo::kSize, '\0');
    put32(header, pseudo::kSource, from);
    put32(header, pseudo::kDestination, to);
    header[pseudo::kProtocol] = static_cast<char>(protocol);
    put16(header, pseudo::kLength, static_cast<quint16>(transport.size()));
    QByteArray segment = transport;
    quint16 sum = checksum(
        sumWords(segment.constData(), segment.size(), sumWords(header.constData(), pseudo::kSize)));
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
        put16(udp, kSourcePort, fromPort);
        put16(udp, kDestinationPort, toPort);
        put16(udp, kUdpLength, static_cast<quint16>(kUdpHeader + event.bytes.size()));
        return {ipv4Packet(kProtocolUdp, from, to, udp + event.bytes, kUdpChecksum)};
    }

    quint32& sequence =
        m_nextSequence.try_emplace(Flow{from, fromPort, to, toPort}, 1).first->second;
    const auto answer = m_nextSequence.try_emplace(Flow{to, toPort, from, fromPort}, 1).first;
    QList<QByteArray> out;
    for (qsizetype at = 0; at < event.bytes.size(); at += kLongestSegment) {
        const QByteArray payload = event.bytes.mid(at, kLongestSegment);
        QByteArray tcp(kTcpHeader, '\0');
        put16(tcp, kSourcePort, fromPort);
        put16(tcp, kDestinationPort, toPort);
        put32(tcp, kTcpSequence, sequence);
        put32(tcp, kTcpAcknowledgement, answer->second);
        tcp[kTcpDataOffset] = static_cast<char>((kTcpHeader / 4) << 4); // in 32-bit words
        tcp[kTcpFlags] = static_cast<char>(kPushAck);
        put16(tcp, kTcpWindow, kWindow);
        out << ipv4Packet(kProtocolTcp, from, to, tcp + payload, kTcpChecksum);
        sequence += static_cast<quint32>(payload.size());
    }
    return out;
}

} // namespace rmt
