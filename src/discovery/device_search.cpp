#include "discovery/device_search.h"

#include "discovery/codec.h"
#include "net/byte_array.h"
#include "protocol/module_values.h"

#include <algorithm>
#include <array>
#include <limits>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// Four requests: at 30 % loss on the way to the modules three would list
// a module at most 1 - 0.3^3 = 97.3 % of the time, four 99.2 %. A run's
// search, whose window the answers to repeats no longer hold open, asks
// five times in the same 1.2 s: 99.8 %, so that a search of a hundred
// modules seldom misses two.
constexpr int kRequests = 4;
constexpr int kRunRequests = 5;

int requestCount(SearchWindow rule) {
    return rule == SearchWindow::NewRows ? kRunRequests : kRequests;
}

// When request `round` (0: the first) goes out, in ms after the first.
int requestAt(const ProtocolTimes& times, SearchWindow rule, int round) {
    if (rule == SearchWindow::NewRows)
        return times.fourthRequest * round / (kRunRequests - 1);
    const std::array<int, kRequests> at{0, times.secondRequest, times.thirdRequest,
                                        times.fourthRequest};
    return at[std::size_t(round)];
}

} // namespace

QString FoundDevice::seenVia() const {
    return via ? u"seen via %1"_s.arg(via->label()) : QString();
}

DeviceSearch::DeviceSearch(Session& session, NetServices& net, IntervalTimer& timerUDP,
                           IntervalTimer& timerSearch)
    : m_session(session), m_net(net), m_timerUDP(timerUDP), m_timerSearch(timerSearch) {
    const NetSettings& settings = session.settings;
    m_scope = settings.everyAdapter
                  ? SearchScope{SearchScope::Kind::AllAdapters, {}}
                  : SearchScope{SearchScope::Kind::Address, settings.broadcastAddress};
}

bool DeviceSearch::bindSearchSocket() {
    UdpPort& udp = m_session.winsockudp;
    const NetSettings& net = m_session.settings;
    putToRest(m_timerSearch);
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
    m_openedAtMs = m_net.elapsedMs();
    putToRest(m_timerSearch);
    restartTimer(m_timerUDP, leastWindow());
    m_session.foundCount = 0;
    m_seenVia.clear();
    m_listed.clear();
    m_allAwaitedAtMs.reset();
}

void DeviceSearch::awaitMacs(std::vector<PackedMac> macs) {
    m_awaited = AwaitedMacs(std::move(macs));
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
    const int atMs = requestAt(m_session.times(), m_rule, m_round);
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
    m_report.sends.append({to, through ? through->label() : QString(), failure, atMs});
    return sent;
}

bool DeviceSearch::udpsearch() {
    m_interfaces = m_net.adapters();
    if (m_scope.onAdapters())
        m_report.adapters = scopedAdapters(m_interfaces);
    m_round = 0;
    const bool sent = sendRound();
    restartTimer(m_timerSearch, requestAt(m_session.times(), m_rule, 1));
    return sent;
}

void DeviceSearch::repeatTimerTicked() {
    putToRest(m_timerSearch);
    // A socket closed in the window (a reader chosen, the count full, an
    // error) takes no more replies: a repeat would open it again.
    const int requests = requestCount(m_rule);
    if (!m_discoveryOpen || !m_session.winsockudp.isBound() || m_round >= requests)
        return;
    sendRound();
    if (m_round < requests) {
        const ProtocolTimes& times = m_session.times();
        restartTimer(m_timerSearch,
                     requestAt(times, m_rule, m_round) - requestAt(times, m_rule, m_round - 1));
    }
}

bool DeviceSearch::sendRound() {
    bool wentOut = false;
    if (!m_scope.onAdapters()) {
        wentOut = sendRequest(m_scope.target, nullptr);
    } else {
        for (const Adapter& a : std::as_const(m_report.adapters)) {
            if (!a.broadcast.isEmpty() && a.broadcast != kLimitedBroadcast)
                wentOut |= sendRequest(a.broadcast, &a);
            wentOut |= sendRequest(kLimitedBroadcast, &a);
        }
        // The configuration that follows goes by the route it chooses itself.
        m_session.winsockudp.setRemoteInterface(0);
        wentOut |= m_report.adapters.isEmpty();
    }
    ++m_round;
    return wentOut;
}

void DeviceSearch::abandon() {
    putToRest(m_timerUDP);
    putToRest(m_timerSearch);
    m_discoveryOpen = false;
    m_awaited = {}; // a file of many modules: its MACs are let go with the window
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
        return; // the engines hand such a datagram to whoever awaits one
    if (m_net.elapsedMs() - m_openedAtMs >= waits::kLongestSearch) {
        // A stream of datagrams can keep the loop from the window's timer:
        // the first one read at the longest wait ends the search instead.
        m_report.endedAtLongest = true;
        return windowTimerTicked();
    }
    Session& s = m_session;
    const ByteFrame datagram(bytes.begin(), bytes.end());
    const std::optional<std::string> mac = discoveryReplyMac(datagram);
    m_report.noteSender(senderAddress);
    if (!mac) {
        // Not a discovery reply: it would leave the device list out of step.
        m_report.noteStray(senderAddress, int(bytes.size()));
        return;
    }
    ++m_report.replies;
    const QString macText = QString::fromStdString(*mac);
    const std::optional<Adapter> via = arrivalAdapter(arrivalInterface);
    const std::pair<QString, QString> row{macText, senderAddress};
    if (const auto packed = PackedMac::of(*mac);
        packed && m_awaited.take(*packed) && m_awaited.allCame())
        m_allAwaitedAtMs = m_net.elapsedMs();
    if (m_listed.contains(row)) {
        // Asked four times, and on adapters at each address, a module
        // answers each time. Under NewRows that tells nothing new, and a
        // crowd's answers to the last request no longer hold the window.
        if (m_rule == SearchWindow::NewRows)
            return;
        return keepWindowOpen();
    }
    if (s.foundCount == std::numeric_limits<decltype(s.foundCount)>::max()) {
        emit deviceCountFull();
        s.winsockudp.close();
        return;
    }
    FoundDevice device{s.foundCount, senderAddress, macText, via,
                       via && !via->holds(senderAddress)};
    m_listed.insert(row);
    // Two modules with one MAC are two rows; configuration by that MAC goes
    // through the adapter it was first seen via.
    if (m_scope.onAdapters() && via && !m_seenVia.contains(macText))
        m_seenVia.insert(macText, *via);
    ++s.foundCount;
    m_report.noteListed(senderAddress);
    emit deviceFound(device);
    keepWindowOpen();
}

// An interval of 0 halts a timer: a reply read when no wait is left (the
// loop busy with a crowd's replies past the end) ends the window at once.
void DeviceSearch::keepWindowOpen() {
    const int left = windowLeftAfterReply();
    if (left <= 0)
        return windowTimerTicked();
    restartTimer(m_timerUDP, left);
}

// Each reply keeps the window open a while longer, but a stream of them
// cannot hold it open past the longest wait.
int DeviceSearch::windowLeftAfterReply() {
    const ProtocolTimes& times = m_session.times();
    // Every MAC awaited has answered: only a second module on one of them
    // is still worth the wait, and what answers now moves the end no more.
    if (m_allAwaitedAtMs)
        return int(std::max<qint64>(0, *m_allAwaitedAtMs + times.afterAwaited - m_net.elapsedMs()));
    const qint64 open = m_net.elapsedMs() - m_openedAtMs;
    const qint64 wanted = std::max<qint64>(times.afterLastReply, leastWindow() - open);
    const qint64 longestLeft = waits::kLongestSearch - open;
    if (wanted >= longestLeft)
        m_report.endedAtLongest = true;
    return int(std::max<qint64>(0, std::min(wanted, longestLeft)));
}

// A module that hears only the last request still has its grace to answer,
// whatever the others do.
int DeviceSearch::leastWindow() const {
    const ProtocolTimes& times = m_session.times();
    if (m_rule == SearchWindow::EveryReply)
        return times.firstReplyWait;
    return std::max(times.firstReplyWait,
                    requestAt(times, m_rule, kRunRequests - 1) + times.afterAwaited);
}

void DeviceSearch::windowTimerTicked() {
    putToRest(m_timerUDP);
    putToRest(m_timerSearch);
    m_discoveryOpen = false;
    m_awaited = {};
    m_session.winsockudp.close();
    emit windowEnded(m_session.foundCount);
}

void DeviceSearch::socketError() {
    emit socketFailed();
    m_session.winsockudp.close();
}

} // namespace rmt
