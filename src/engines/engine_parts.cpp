#include "engines/engine_parts.h"

namespace rmt {

namespace {
template <class T> std::unique_ptr<T> named(std::unique_ptr<T> object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}
} // namespace

EngineParts::EngineParts(NetServices& net, const NetSettings& settings,
                         AddressSweep::InputSource sweepInputs)
    : m_net(net), m_winsockudp(named(net.makeUdpPort(), "Winsockudp")),
      m_winsock1(named(net.makeTcpLink(), "Winsock1")),
      m_timerUDP(named(net.makeTimer(), "TimerUDP")),
      m_timerout(named(net.makeTimer(), "Timerout")), m_timerIP(named(net.makeTimer(), "TimerIP")),
      m_timerAB(named(net.makeTimer(), "TimerAB")),
      m_timerAnswer(named(net.makeTimer(), "TimerAnswer")),
      m_timerLink(named(net.makeTimer(), "TimerLink")),
      m_timerRepeat(named(net.makeTimer(), "TimerRepeat")),
      m_timerSearch(named(net.makeTimer(), "TimerSearch")),
      session({*m_winsockudp, *m_winsock1, *m_timerout, *m_timerIP, *m_timerAB}, settings),
      search(session, net, *m_timerUDP, *m_timerSearch),
      sweep(session, net, std::move(sweepInputs)), channel(session),
      exchange(session, channel, *m_timerRepeat), write(session, channel, exchange),
      read(session, channel, exchange, write), relays(session, *m_timerAnswer),
      reader(session, relays, {*m_timerLink, *m_timerAnswer}) {
    session.readerLinkTaken = [this] { reader.linkTaken(); };
    connect(&channel, &ConfigChannel::takingLink, &reader, &ReaderLink::linkClosedForConfiguration);
    exchange.setCardHandler([this](Bytes reply) { return reader.takeCard(reply); });
    routeEvents();
    // A module found by a search on adapters is configured through the
    // adapter it was seen via, by MAC on that link's limited broadcast.
    channel.setRouteSource([this](const QString& mac) -> std::optional<ConfigChannel::UdpRoute> {
        const std::optional<Adapter> via = routeVia(mac);
        if (!via)
            return std::nullopt;
        return ConfigChannel::UdpRoute{kLimitedBroadcast, via->index};
    });
}

EngineParts::~EngineParts() = default;

std::optional<Adapter> EngineParts::routeVia(const QString& mac) const {
    if (std::optional<Adapter> seen = search.routeVia(mac))
        return seen;
    if (const auto noted = m_noted.constFind(mac); noted != m_noted.cend())
        return *noted;
    return m_routesOf ? m_routesOf->routeVia(mac) : std::nullopt;
}

void EngineParts::shutDown() {
    sweep.abandon();
    m_winsock1->close();
    for (IntervalTimer* timer : {&timerUDP(), &timerout(), &timerIP(), &timerAB(), &timerAnswer(),
                                 &timerLink(), &timerRepeat(), &timerSearch()})
        timer->stop();
    m_winsockudp->close();
}

void EngineParts::routeEvents() {
    connect(m_winsockudp.get(), &UdpPort::datagramArrived, this,
            [this](const QByteArray& bytes, const QString& sender, int arrivalInterface) {
                // Inside the discovery window every datagram is a search reply
                // or a stray; outside it, the configuration request's that
                // awaits one (if it counts), else the reader's while its link
                // is up; else a stray.
                if (search.discoveryOpen())
                    return search.datagramArrived(bytes, sender, arrivalInterface);
                if (!exchange.awaitsDatagram() && session.linkMode == LinkMode::Reader)
                    return session.bufferDatagram(bytes);
                exchange.datagramArrived(bytes, sender);
            });
    connect(m_winsockudp.get(), &UdpPort::errorOccurred, this, [this] { search.socketError(); });

    // The sweep probes on links of its own: Winsock1 belongs to "Connect"
    // and the reader.
    connect(m_winsock1.get(), &TcpLink::connected, this, [this] {
        channel.linkConnected();
        reader.connected();
    });
    connect(m_winsock1.get(), &TcpLink::errorOccurred, this, [this](const QString& message) {
        channel.linkFailed();
        reader.socketError(message);
    });
    // While a configuration request over TCP awaits its answer, what comes on
    // Winsock1 is that request's (a card among it is still shown and
    // answered); otherwise it is the reader's.
    connect(m_winsock1.get(), &TcpLink::dataArrived, this, [this] {
        if (exchange.overTcp())
            return exchange.chunkArrived(m_winsock1->takeAll());
        reader.dataArrived();
    });
    connect(m_winsock1.get(), &TcpLink::closedByPeer, this, [this] { reader.closedByPeer(); });

    connect(m_timerUDP.get(), &IntervalTimer::tick, this, [this] { search.windowTimerTicked(); });
    connect(m_timerSearch.get(), &IntervalTimer::tick, this,
            [this] { search.repeatTimerTicked(); });
    connect(m_timerout.get(), &IntervalTimer::tick, this, [this] { channel.timeoutTick(); });
    connect(m_timerIP.get(), &IntervalTimer::tick, this, [this] { exchange.replyTick(); });
    connect(m_timerRepeat.get(), &IntervalTimer::tick, this, [this] { exchange.repeatTick(); });
    connect(m_timerAB.get(), &IntervalTimer::tick, this, [this] { reader.replyTick(); });
    connect(m_timerAnswer.get(), &IntervalTimer::tick, this, [this] { reader.answerDeadline(); });
    connect(m_timerLink.get(), &IntervalTimer::tick, this, [this] { reader.connectTimedOut(); });
}

} // namespace rmt
