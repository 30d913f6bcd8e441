#include "engines/engines.h"

namespace rmt {

namespace {
template <class T> std::unique_ptr<T> named(std::unique_ptr<T> object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}
} // namespace

Engines::Engines(NetServices& net, const NetSettings& settings, EngineInputs inputs)
    : m_winsockudp(named(net.makeUdpPort(), "Winsockudp")),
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
      sweep(session, net, std::move(inputs.sweep)), channel(session),
      exchange(session, channel, *m_timerRepeat), write(session, channel, exchange),
      read(session, channel, exchange, write), relays(session, *m_timerAnswer),
      reader(session, relays, {*m_timerLink, *m_timerAnswer}) {
    session.readerLinkTaken = [this] { reader.linkTaken(); };
    connect(&channel, &ConfigChannel::takingLink, &reader, &ReaderLink::linkClosedForConfiguration);
    exchange.setCardHandler([this](Bytes reply) { return reader.takeCard(reply); });
    routeEvents();
    passOnEvents();
    // A module found by a search on adapters is configured through the
    // adapter it was seen via, by MAC on that link's limited broadcast.
    channel.setRouteSource([this](const QString& mac) -> std::optional<ConfigChannel::UdpRoute> {
        const std::optional<Adapter> via = search.routeVia(mac);
        if (!via)
            return std::nullopt;
        return ConfigChannel::UdpRoute{kLimitedBroadcast, via->index};
    });
}

Engines::~Engines() = default;

void Engines::shutDown() {
    sweep.abandon();
    m_winsock1->close();
    for (IntervalTimer* timer : {&timerUDP(), &timerout(), &timerIP(), &timerAB(), &timerAnswer(),
                                 &timerLink(), &timerRepeat(), &timerSearch()})
        timer->stop();
    m_winsockudp->close();
}

void Engines::chooseListUse(ListUse use) {
    if (use == ListUse::Reader)
        session.chooseReaderContext();
    else
        session.chooseConfigContext();
}

QString Engines::tcpPeer() const {
    return m_winsock1->remoteHost();
}

QString Engines::replyPortError() const {
    return m_winsockudp->errorString();
}

SearchStart Engines::startSearch(ListUse use, std::optional<SearchScope> scope) {
    chooseListUse(use);
    if (scope)
        search.setScope(*scope);
    if (!search.bindSearchSocket()) {
        search.abandon();
        return SearchStart::PortInUse;
    }
    search.openWindow();
    if (!search.udpsearch()) {
        search.abandon();
        return SearchStart::NotSent;
    }
    return SearchStart::Started;
}

void Engines::connectReader(const QString& ip) {
    search.closeSocket();
    reader.open(ip);
}

bool Engines::pressRelayButton(int procedure) {
    relays.setReplyCountdown(RelayCommands::kCountdownStart);
    return relays.runProcedure(procedure);
}

// What the front ends hear, from the engine that tells it.
void Engines::passOnEvents() {
    connect(&search, &DeviceSearch::deviceFound, this, &Engines::deviceFound);
    connect(&search, &DeviceSearch::deviceCountFull, this, &Engines::deviceCountFull);
    connect(&search, &DeviceSearch::windowEnded, this, &Engines::searchEnded);
    connect(&search, &DeviceSearch::socketFailed, this, &Engines::searchSocketFailed);
    connect(&sweep, &AddressSweep::started, this, &Engines::sweepStarted);
    connect(&sweep, &AddressSweep::progressed, this, &Engines::sweepProgressed);
    connect(&sweep, &AddressSweep::hostFound, this, &Engines::hostFound);
    connect(&sweep, &AddressSweep::completed, this, &Engines::sweepCompleted);
    connect(&sweep, &AddressSweep::stopped, this, &Engines::sweepStopped);
    connect(&sweep, &AddressSweep::refused, this, &Engines::sweepRefused);
    connect(&reader, &ReaderLink::linkUp, this, &Engines::readerLinkUp);
    connect(&reader, &ReaderLink::linkReady, this, &Engines::readerLinkReady);
    connect(&reader, &ReaderLink::linkClosed, this, &Engines::readerLinkClosed);
    connect(&reader, &ReaderLink::linkFailed, this, &Engines::readerLinkFailed);
    connect(&reader, &ReaderLink::stateChanged, this, &Engines::readerStateChanged);
    connect(&reader, &ReaderLink::cardArrived, this, &Engines::cardArrived);
    connect(&reader, &ReaderLink::cardRead, this, &Engines::cardRead);
    connect(&reader, &ReaderLink::cardAnswered, this, &Engines::cardAnswered);
    connect(&reader, &ReaderLink::deviceIdRead, this, &Engines::deviceIdRead);
    connect(&relays, &RelayCommands::barsReset, this, &Engines::relayBarsReset);
    connect(&relays, &RelayCommands::commandSent, this, &Engines::relayCommandSent);
    connect(&relays, &RelayCommands::panelChanged, this, &Engines::relaysChanged);
}

void Engines::routeEvents() {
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
