// What the subsystems share, decided here and nowhere else: which panel the
// device list belongs to, how configuration travels, whether the reader link
// is up, the one TCP socket and its time-out timer, the one receive
// buffer and the two reply timers that every arrival restarts.
#pragma once

#include "common/bytes.h"
#include "net/interval_timer.h"
#include "net/settings.h"
#include "net/tcp_link.h"
#include "net/udp_port.h"
#include "session/codes.h"

#include <QByteArray>
#include <cstdint>

namespace rmt {

struct SessionSockets {
    UdpPort& winsockudp;   // discovery and configuration datagrams
    TcpLink& winsock1;     // the reader link and configuration over TCP
    IntervalTimer& timerout; // times out a "Connect"
    IntervalTimer& timerIP;  // the configuration reply tick
    IntervalTimer& timerAB;  // the reader reply tick
};

class Session {
public:
    Session(SessionSockets sockets, const NetSettings& settings)
        : winsockudp(sockets.winsockudp), winsock1(sockets.winsock1), timerout(sockets.timerout),
          timerIP(sockets.timerIP), timerAB(sockets.timerAB), settings(settings) {}

    UdpPort& winsockudp;
    TcpLink& winsock1;
    IntervalTimer& timerout;
    IntervalTimer& timerIP;
    IntervalTimer& timerAB;
    const NetSettings& settings;
    const ProtocolTimes& times() const { return settings.times; }

    bool readerContext = false;            // the device list belongs to the reader panel
    Transport transport = Transport::Udp;
    LinkMode linkMode = LinkMode::None;
    std::int16_t foundCount = 0;           // devices listed by this search; the next row
    ByteFrame rxBuffer;                    // the last datagram or chunk received
    bool expectDataReply = false;          // TimerIP: set = record to display, clear = ack
    std::int16_t lastCommand = 0;          // TimerAB decodes by this (ReplyCode)

    // "Search Device": the list that follows belongs to the reader panel, and
    // what arrives outside the discovery window is a reader reply.
    void chooseReaderContext() {
        linkMode = LinkMode::Reader;
        timerAB.stop();
        readerContext = true;
    }
    // "SCAN": the list that follows belongs to configuration.
    void chooseConfigContext() {
        readerContext = false;
        linkMode = LinkMode::None;
    }
    // "Connect"/"CONFIG": replies are configuration replies again.
    void leaveReaderLink() { linkMode = LinkMode::None; }

    // A datagram outside the discovery window: buffered for the reply tick of
    // the reader when the reader link is up, else of the configuration.
    void bufferDatagram(const QByteArray& bytes) {
        buffer(bytes, linkMode == LinkMode::Reader ? timerAB : timerIP);
    }
    // A chunk on Winsock1: for the reader reply tick on the reader link, else
    // for the configuration reply tick, so that an acknowledgement over TCP
    // acts on arrival as one over UDP does.
    void bufferChunk(const QByteArray& bytes) {
        buffer(bytes, linkMode == LinkMode::Reader ? timerAB : timerIP);
    }

private:
    // Every arrival replaces the buffer whole; the tick comes one reply tick
    // after the last bytes of a burst.
    void buffer(const QByteArray& bytes, IntervalTimer& replyTimer) {
        rxBuffer.assign(bytes.begin(), bytes.end());
        restartTimer(replyTimer, times().replyTick);
    }
};

} // namespace rmt
