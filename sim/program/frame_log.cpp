#include "program/frame_log.h"

#include <QTime>
#include <cstdio>

namespace rmt::sim {

using namespace Qt::StringLiterals;

QString frameLine(const ServedFrame& frame) {
    const bool received = frame.direction == LogEntry::Direction::Received;
    return u"%1 module %2 %3 %4 %5: %6"_s.arg(QTime::currentTime().toString(u"HH:mm:ss.zzz"_s))
        .arg(frame.module + 1)
        .arg(frame.channel == LogEntry::Channel::Udp ? u"UDP"_s : u"TCP"_s,
             received ? u"received from"_s : u"sent to"_s, frame.peer,
             QString::fromLatin1(frame.bytes.toHex(' ').toUpper()));
}

void logFrame(const ServedFrame& frame) {
    const QByteArray line = frameLine(frame).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
}

} // namespace rmt::sim
