/*
 * Formats served frames as text and writes them to standard error, after passing their bytes
 * through the mask.
 */
#include "program/frame_log.h"

#include <QTime>
#include <cstdio>

namespace rmt::sim {

using namespace Qt::StringLiterals;

// Call it once per frame: m_mask keeps state between calls, so formatting a frame twice would feed
// its bytes in twice.
QString FrameLog::line(const ServedFrame& frame) {
    const bool received = frame.direction == LogEntry::Direction::Received;
    return u"%1 module %2 %3 %4 %5: %6"_s.arg(QTime::currentTime().toString(u"HH:mm:ss.zzz"_s))
        .arg(frame.module + 1)
        .arg(frame.channel == LogEntry::Channel::Udp ? u"UDP"_s : u"TCP"_s,
             received ? u"received from"_s : u"sent to"_s, frame.peer,
             QString::fromLatin1(m_mask.masked(frame).toHex(' ').toUpper()));
}

void FrameLog::log(const ServedFrame& frame) {
    const QByteArray text = line(frame).toUtf8() + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
}

} // namespace rmt::sim
