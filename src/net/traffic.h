// The one place every datagram and chunk passes, sent or received, so an
// observer (a traffic log, a test) can see it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

namespace rmt {

struct TrafficEvent {
    enum class Direction { Sent, Received };
    enum class Channel { Udp, Tcp };
    Direction direction;
    Channel channel;
    QString peer; // "address:port"
    QByteArray bytes;
    qint64 atMs; // milliseconds on the net services' clock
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
