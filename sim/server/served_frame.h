// One frame a served module received or sent, with the peer at the other end.
#pragma once

#include "model/traffic_log.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace rmt::sim {

struct ServedFrame {
    int module = 0; // 0, 1, ...: the index in the server
    LogEntry::Direction direction = LogEntry::Direction::Received;
    LogEntry::Channel channel = LogEntry::Channel::Udp;
    QString peer; // "address:port"
    QByteArray bytes;
};

} // namespace rmt::sim

Q_DECLARE_METATYPE(rmt::sim::ServedFrame)
