#include "log/password_mask.h"

#include "config/codec.h"
#include "protocol/module_values.h"

namespace rmt {

namespace {

constexpr qsizetype kPasswordOffset = 61;
constexpr qsizetype kPasswordSize = kLongestRecordText; // the longest password a record holds

Bytes bytesOf(const QByteArray& frame) {
    return {reinterpret_cast<const std::uint8_t*>(frame.constData()),
            static_cast<std::size_t>(frame.size())};
}

// Where the record starts: after every leading 20 00 pair.
qsizetype recordStart(const QByteArray& frame) {
    qsizetype at = 0;
    while (at + 1 < frame.size() && frame[at] == 0x20 && frame[at + 1] == 0x00)
        at += 2;
    return at;
}

} // namespace

QByteArray maskPassword(const TrafficEvent& event) {
    const QByteArray& frame = event.bytes;
    if (event.direction != TrafficEvent::Direction::Received ||
        event.channel != TrafficEvent::Channel::Udp ||
        trimReply(bytesOf(frame)).size() < kConfigBlockSize)
        return frame;
    QByteArray masked = frame;
    const qsizetype from = recordStart(frame) + kPasswordOffset;
    for (qsizetype i = from; i < from + kPasswordSize && i < masked.size(); ++i)
        masked[i] = kPasswordMask;
    return masked;
}

} // namespace rmt
