/*
 * Writes the kept traffic as a capture in one pass over the ring. The section header and the
 * interface block go first, because each packet block refers to interface 0 by its position.
 * Fixed-width numbers go through the append helpers and blocks through block(), so byte order,
 * padding and lengths are settled in one place.
 */
#include "log/pcapng_file.h"

#include "log/capture_packets.h"
#include "log/traffic_text.h"

#include <QSaveFile>
#include <QtEndian>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kSectionHeader = 0x0A0D0D0A;
constexpr quint32 kInterfaceDescription = 0x00000001;
constexpr quint32 kEnhancedPacket = 0x00000006;
constexpr quint32 kByteOrderMagic = 0x1A2B3C4D;
constexpr quint16 kLinkTypeRaw = 101; // packets begin with their IP header

// Little-endian on any host: the magic number comes out as 4D 3C 2B 1A, which tells a reader the
// order of the other fields.
void append32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
void append16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// A block: type, total length, body padded to 32 bits, total length again.
QByteArray block(quint32 type, QByteArray body) {
    while (body.size() % 4)
        body.append('\0');
    // The 12 bytes are the type and both length fields: a 61-byte body is padded to 64 and gives
    // 76.
    const auto total = static_cast<quint32>(body.size() + 12);
    QByteArray out;
    append32(out, type);
    append32(out, total);
    out += body;
    append32(out, total);
    return out;
}

QByteArray sectionHeader() {
    QByteArray body;
    append32(body, kByteOrderMagic);
    append16(body, 1); // version 1.0
    append16(body, 0);
    append32(body, 0xFFFFFFFF); // section length not given
    append32(body, 0xFFFFFFFF);
    return block(kSectionHeader, body);
}

QByteArray interfaceDescription() {
    QByteArray body;
    append16(body, kLinkTypeRaw);
    append16(body, 0);
    append32(body, 0); // no snapshot limit
    return block(kInterfaceDescription, body);
}

QByteArray enhancedPacket(qint64 wallClockMs, const QByteArray& packet) {
    // Microseconds need 64 bits and go out high half first: 5,000,000 ms is 5,000,000,000 us,
    // written as 1 and 705,032,704.
    const auto micros = static_cast<quint64>(wallClockMs) * 1000;
    QByteArray body;
    append32(body, 0); // interface 0
    append32(body, static_cast<quint32>(micros >> 32));
    append32(body, static_cast<quint32>(micros & 0xFFFFFFFF));
    // Captured and original length, both without the padding block() adds, so a reader can tell
    // where the packet ends.
    append32(body, static_cast<quint32>(packet.size()));
    append32(body, static_cast<quint32>(packet.size()));
    body += packet;
    return block(kEnhancedPacket, body);
}

} // namespace

bool saveTrafficPcapng(const TrafficRing& ring, const QString& filter, const QString& path,
                       QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    file.write(sectionHeader() + interfaceDescription());
    // Sequence numbers follow every kept frame of a connection, shown or not.
    CapturePackets packets;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const TrafficEntry& entry = ring.at(i);
        const QList<QByteArray> built = packets.packets(entry.event);
        if (!matchesAddress(entry, filter))
            continue;
        for (const QByteArray& packet : built)
            file.write(enhancedPacket(entry.event.wallClockMs, packet));
    }
    // QSaveFile remembers a failed write, so this one check covers them all; until it succeeds, an
    // earlier file at the path stays as it was.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace rmt
