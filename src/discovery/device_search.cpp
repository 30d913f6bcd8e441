#include "discovery/device_search.h"

#include "discovery/codec.h"
#include "net/byte_array.h"

#include <limits>

namespace rmt {

bool DeviceSearch::bindSearchSocket() {
    UdpPort& udp = m_session.winsockudp;
    const NetSettings& net = m_session.settings;
    udp.close();
    udp.setRemoteHost(net.broadcastAddress);
    udp.setRemotePort(net.discoveryPort);
    udp.setLocalPort(net.localPort);
    return udp.bind();
}

void DeviceSearch::openWindow() {
    m_discoveryOpen = true;
    restartTimer(m_timerUDP, m_session.times().firstReplyWait);
    m_session.foundCount = 0;
}

bool DeviceSearch::udpsearch() {
    UdpPort& udp = m_session.winsockudp;
    udp.setRemoteHost(m_session.settings.broadcastAddress);
    udp.setRemotePort(m_session.settings.discoveryPort);
    return udp.send(toByteArray(discoveryRequest()));
}

void DeviceSearch::abandon() {
    putToRest(m_timerUDP);
    m_discoveryOpen = false;
    m_session.winsockudp.close();
}

void DeviceSearch::datagramArrived(const QByteArray& bytes, const QString& senderAddress) {
    if (!m_discoveryOpen)
        return m_session.bufferDatagram(bytes);
    Session& s = m_session;
    s.rxBuffer.assign(bytes.begin(), bytes.end());
    const std::optional<std::string> mac = discoveryReplyMac(s.rxBuffer);
    if (!mac)
        return; // not a discovery reply: it would leave the device list out of step
    if (s.foundCount == std::numeric_limits<decltype(s.foundCount)>::max()) {
        emit deviceCountFull();
        s.winsockudp.close();
        return;
    }
    const FoundDevice device{s.foundCount, senderAddress, QString::fromStdString(*mac)};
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
