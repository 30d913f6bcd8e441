// What the engines share, below every one of them and decided here and
// nowhere else: which panel the device list belongs to, how configuration
// travels, whether the reader link is up, the one TCP socket and its
// time-out timer, the configuration reply timer, and the reader's stream
// and reply tick. The facade that owns the engines (engines/) sits above.
#pragma once

#include "common/bytes.h"
#include "net/interval_timer.h"
#include "net/settings.h"
#include "net/tcp_link.h"
#include "net/udp_port.h"
#include "session/reader_stream.h"
#include "session/codes.h"

#include <QByteArray>
#include <cstdint>
#include <functional>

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
    std::int16_t lastCommand = 0;          // TimerAB decodes by this (ReplyCode)
    ReaderStream readerStream;             // what arrived for the reader and is not decoded yet
    // Told when configuration takes the link from the reader.
    std::function<void()> readerLinkTaken;

    // Bytes for the reader that are not a card frame answer the device-ID
    // request or a relay command.
    bool readerReplyExpected() const {
        return lastCommand == ReplyCode::DeviceId || ReplyCode::isRelay(lastCommand);
    }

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
        leaveReaderLink();
    }
    // "Connect"/"CONFIG": replies are configuration replies again.
    void leaveReaderLink() {
        linkMode = LinkMode::None;
        if (readerLinkTaken)
            readerLinkTaken();
    }

    // A datagram outside the discovery window while the reader link is up:
    // for the reader's reply tick.
    void bufferDatagram(const QByteArray& bytes) {
        readerStream.append(bytesOf(bytes));
        restartTimer(timerAB, times().replyTick);
    }
    // A chunk on the reader link, for the reader reply tick. While a reply is
    // pending the tick comes one reply tick after the last bytes of a burst,
    // as only the quiet after a reply shows where it ends. Card frames mark
    // their own end: then the tick comes one reply tick after the first bytes
    // not yet decoded, so that a steady stream of cards cannot hold it off.
    void bufferChunk(const QByteArray& bytes, bool replyPending) {
        readerStream.append(bytesOf(bytes));
        if (replyPending || !timerAB.isActive() || timerAB.interval() != times().replyTick)
            restartTimer(timerAB, times().replyTick);
    }

private:
    static Bytes bytesOf(const QByteArray& bytes) {
        return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                static_cast<std::size_t>(bytes.size())};
    }
};

} // namespace rmt
