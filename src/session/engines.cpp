#include "session/engines.h"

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
      m_timerout(named(net.makeTimer(), "Timerout")),
      m_timerIP(named(net.makeTimer(), "TimerIP")), m_timerAB(named(net.makeTimer(), "TimerAB")),
      m_timerAnswer(named(net.makeTimer(), "TimerAnswer")),
      m_timerLink(named(net.makeTimer(), "TimerLink")),
      session({*m_winsockudp, *m_winsock1, *m_timerout, *m_timerIP, *m_timerAB}, settings),
      search(session, *m_timerUDP), sweep(session, std::move(inputs.sweep)),
      channel(session, std::move(inputs.target)), write(session, channel, std::move(inputs.config)),
      read(session, channel, write), relays(session, *m_timerAnswer, std::move(inputs.captions)),
      reader(session, relays, {*m_timerLink, *m_timerAnswer}) {
    session.readerLinkTaken = [this] { reader.linkTaken(); };
    routeEvents();
}

Engines::~Engines() = default;

void Engines::shutDown() {
    m_winsock1->close();
    for (IntervalTimer* timer :
         {&timerUDP(), &timerout(), &timerIP(), &timerAB(), &timerAnswer(), &timerLink()})
        timer->stop();
    m_winsockudp->close();
}

void Engines::routeEvents() {
    connect(m_winsockudp.get(), &UdpPort::datagramArrived, this,
            [this](const QByteArray& bytes, const QString& sender) {
                search.datagramArrived(bytes, sender);
            });
    connect(m_winsockudp.get(), &UdpPort::errorOccurred, this, [this] { search.socketError(); });

    // While the sweep holds Winsock1, its events are the outcome of a probe
    // and nothing else; otherwise they belong to "Connect" and the reader.
    connect(m_winsock1.get(), &TcpLink::connected, this, [this] {
        if (session.sweepHoldsLink)
            return sweep.probeConnected();
        channel.linkConnected();
        reader.connected();
    });
    connect(m_winsock1.get(), &TcpLink::errorOccurred, this, [this](const QString& message) {
        if (session.sweepHoldsLink)
            return sweep.probeFailed();
        channel.linkFailed();
        reader.socketError(message);
    });
    connect(m_winsock1.get(), &TcpLink::dataArrived, this, [this] {
        if (session.sweepHoldsLink)
            return void(m_winsock1->takeAll());
        reader.dataArrived();
    });
    connect(m_winsock1.get(), &TcpLink::closedByPeer, this, [this] {
        if (session.sweepHoldsLink)
            return sweep.probeFailed();
        reader.closedByPeer();
    });

    connect(m_timerUDP.get(), &IntervalTimer::tick, this, [this] { search.windowTimerTicked(); });
    connect(m_timerout.get(), &IntervalTimer::tick, this, [this] {
        if (session.sweepHoldsLink)
            return sweep.timeoutTick();
        channel.timeoutTick();
    });
    connect(m_timerIP.get(), &IntervalTimer::tick, this, [this] { read.replyTick(); });
    connect(m_timerAB.get(), &IntervalTimer::tick, this, [this] { reader.replyTick(); });
    connect(m_timerAnswer.get(), &IntervalTimer::tick, this, [this] { reader.answerDeadline(); });
    connect(m_timerLink.get(), &IntervalTimer::tick, this, [this] { reader.connectTimedOut(); });
}

} // namespace rmt
