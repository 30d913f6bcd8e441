// The one record of every datagram and chunk the net services send or
// receive, kept by the base classes of the sockets so that no implementation
// can leave a frame out: a traffic log, a capture export and the tests all
// read the same record.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace rmt {

struct TrafficEvent {
    enum class Direction { Sent, Received };
    enum class Channel { Udp, Tcp };
    Direction direction;
    Channel channel;
    QString localAddress;
    quint16 localPort = 0;
    QString remoteAddress;
    quint16 remotePort = 0;
    QByteArray bytes;
    qint64 wallClockMs = 0; // milliseconds since the epoch, UTC
    int interfaceIndex = 0; // UDP: the interface it left or came in by; 0 unknown

    // The remote end as "address:port".
    QString peer() const { return QStringLiteral("%1:%2").arg(remoteAddress).arg(remotePort); }
};

class TrafficTap : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void record(const TrafficEvent& event) { emit observed(event); }
signals:
    void observed(const rmt::TrafficEvent& event);
};

} // namespace rmt

Q_DECLARE_METATYPE(rmt::TrafficEvent)
