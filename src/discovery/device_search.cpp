#include "discovery/device_search.h"

#include "discovery/codec.h"
#include "net/byte_array.h"

#include <limits>

namespace rmt {

using namespace Qt::StringLiterals;

QString FoundDevice::seenVia() const {
    return via ? u"seen via %1"_s.arg(via->label()) : QString();
}

DeviceSearch::DeviceSearch(Session& session, IntervalTimer& timerUDP, AdapterSource adapters)
    : m_session(session), m_timerUDP(timerUDP), m_adapterSource(std::move(adapters)) {
    const NetSettings& net = session.settings;
    m_scope = net.everyAdapter ? SearchScope{SearchScope::Kind::AllAdapters, {}}
                               : SearchScope{SearchScope::Kind::Address, net.broadcastAddress};
}

bool DeviceSearch::bindSearchSocket() {
    UdpPort& udp = m_session.winsockudp;
    const NetSettings& net = m_session.settings;
    udp.close();
    udp.setRemoteHost(net.broadcastAddress);
    udp.setRemotePort(net.discoveryPort);
    udp.setLocalPort(net.localPort);
    m_report = SearchReport{};
    m_report.localPort = net.localPort;
    m_report.everyAdapter = m_scope.onAdapters();
    m_report.bound = udp.bind();
    if (!m_report.bound)
        m_report.bindError = udp.errorString();
    return m_report.bound;
}

void DeviceSearch::openWindow() {
    m_discoveryOpen = true;
    restartTimer(m_timerUDP, m_session.times().firstReplyWait);
    m_session.foundCount = 0;
    m_seenVia.clear();
    m_listed.clear();
}

QList<Adapter> DeviceSearch::scopedAdapters(const QList<Adapter>& interfaces) const {
    const QList<Adapter> up = searchAdapters(interfaces);
    if (m_scope.kind == SearchScope::Kind::AllAdapters)
        return up;
    QList<Adapter> one;
    for (const Adapter& a : up)
        if (a.name == m_scope.target)
            one.append(a);
    return one;
}

bool DeviceSearch::sendRequest(const QString& to, const Adapter* through) {
    UdpPort& udp = m_session.winsockudp;
    udp.setRemoteHost(to);
    udp.setRemotePort(m_session.settings.discoveryPort);
    udp.setRemoteInterface(through ? through->index : 0);
    const bool sent = udp.send(toByteArray(discoveryRequest()));
    QString failure;
    if (!sent) {
        failure = udp.errorString();
        if (failure.isEmpty())
            failure = u"not sent"_s;
    }
    m_report.sends.append({to, through ? through->label() : QString(), failure});
    return sent;
}

bool DeviceSearch::udpsearch() {
    m_interfaces = m_adapterSource();
    if (!m_scope.onAdapters())
        return sendRequest(m_scope.target, nullptr);
    m_report.adapters = scopedAdapters(m_interfaces);
    bool anySent = false;
    for (const Adapter& a : std::as_const(m_report.adapters)) {
        if (!a.broadcast.isEmpty() && a.broadcast != kLimitedBroadcast)
            anySent |= sendRequest(a.broadcast, &a);
        anySent |= sendRequest(kLimitedBroadcast, &a);
    }
    // The configuration that follows goes by the route it chooses itself.
    m_session.winsockudp.setRemoteInterface(0);
    return anySent || m_report.adapters.isEmpty();
}

void DeviceSearch::abandon() {
    putToRest(m_timerUDP);
    m_discoveryOpen = false;
    m_session.winsockudp.close();
}

std::optional<Adapter> DeviceSearch::arrivalAdapter(int index) const {
    if (index <= 0)
        return std::nullopt;
    for (const Adapter& a : m_interfaces)
        if (a.index == index)
            return a;
    return std::nullopt;
}

std::optional<Adapter> DeviceSearch::routeVia(const QString& mac) const {
    const auto it = m_seenVia.constFind(mac);
    return it == m_seenVia.cend() ? std::nullopt : std::optional<Adapter>(*it);
}

void DeviceSearch::datagramArrived(const QByteArray& bytes, const QString& senderAddress,
                                   int arrivalInterface) {
    if (!m_discoveryOpen)
        return m_session.bufferDatagram(bytes);
    Session& s = m_session;
    s.rxBuffer.assign(bytes.begin(), bytes.end());
    const std::optional<std::string> mac = discoveryReplyMac(s.rxBuffer);
    if (!mac) {
        // Not a discovery reply: it would leave the device list out of step.
        m_report.noteStray(senderAddress, int(bytes.size()));
        return;
    }
    ++m_report.replies;
    const QString macText = QString::fromStdString(*mac);
    const std::optional<Adapter> via = arrivalAdapter(arrivalInterface);
    if (m_scope.onAdapters() && m_listed.contains(macText)) {
        // Asked once per address on each adapter, a module answers each time.
        restartTimer(m_timerUDP, s.times().afterLastReply);
        return;
    }
    if (s.foundCount == std::numeric_limits<decltype(s.foundCount)>::max()) {
        emit deviceCountFull();
        s.winsockudp.close();
        return;
    }
    FoundDevice device{s.foundCount, senderAddress, macText, via,
                       via && !via->holds(senderAddress)};
    if (m_scope.onAdapters()) {
        m_listed.insert(macText);
        if (via)
            m_seenVia.insert(macText, *via);
    }
    ++s.foundCount;
    emit deviceFound(device);
    restartTimer(m_timerUDP, s.times().afterLastReply);
}

void DeviceSearch::windowTimerTicked() {
    putToRest(m_timerUDP);
    m_discoveryOpen = false;
    m_session.winsockudp.close();
    emit windowEnded(m_session.foundCount);
}

void DeviceSearch::socketError() {
    emit socketFailed();
    m_session.winsockudp.close();
}

} // namespace rmt
