#include "config/config_channel.h"

#include "config/codec_frame.h"
#include "net/byte_array.h"

namespace rmt {

void ConfigChannel::setTarget(ConfigTarget target) {
    m_target = std::move(target);
    m_udpRoute = m_route && m_target.mac ? m_route(*m_target.mac) : std::nullopt;
}

void ConfigChannel::useMac(const QString& mac) {
    m_macParts = mac.split(u'-');
    m_udpRoute = m_route ? m_route(mac) : std::nullopt;
}

TargetStatus ConfigChannel::rebuildMacParts() {
    const std::optional<QString>& mac = m_target.mac;
    if (!mac) {
        m_macParts.clear();
        return TargetStatus::NoDevice;
    }
    m_macParts = mac->split(u'-');
    return deviceAddressOf(mac->toStdString()) ? TargetStatus::Ready : TargetStatus::NotMacText;
}

SendStatus ConfigChannel::sendOverTransport(Bytes payload) {
    Session& s = m_session;
    if (s.transport == Transport::Tcp) {
        if (!s.winsock1.isConnected())
            return SendStatus::NotConnected;
        return s.winsock1.send(toByteArray(payload)) ? SendStatus::Sent : SendStatus::Refused;
    }
    return broadcastByMac(payload);
}

SendStatus ConfigChannel::broadcastByMac(Bytes payload) {
    Session& s = m_session;
    const auto target = deviceAddressOf(m_macParts.join(u'-').toStdString());
    if (!target)
        return SendStatus::NoTarget;
    const std::optional<UdpRoute>& route = m_udpRoute;
    s.winsockudp.setRemoteHost(route ? route->host : s.settings.broadcastAddress);
    s.winsockudp.setRemoteInterface(route ? route->interfaceIndex : 0);
    s.winsockudp.setRemotePort(s.settings.discoveryPort);
    const AddressedFrame frame = wrapAddressedFrame(payload, *target);
    return s.winsockudp.send(toByteArray(frame)) ? SendStatus::Sent : SendStatus::Refused;
}

SendStatus ConfigChannel::sendByMac(Bytes payload) {
    return broadcastByMac(payload);
}

SendStatus ConfigChannel::sendConfigPayload(Bytes payload) {
    return sendOverTransport(payload);
}

void ConfigChannel::prepareUdp() {
    m_session.winsockudp.setRemoteHost(m_session.settings.broadcastAddress);
}

void ConfigChannel::connectTcp(const QString& host) {
    Session& s = m_session;
    s.timerout.setInterval(s.times().connectTimeout);
    s.timerout.start();
    TcpLink& link = s.winsock1;
    emit takingLink(); // the reader link, where it stood, goes now
    link.setRemoteHost(host);
    if (link.remotePort() == 0) // no reader selection has set one yet
        link.setRemotePort(s.settings.readerPort);
    link.close();
    m_connectPending = true;
    m_connectHost = link.remoteHost();
    m_connectPort = link.remotePort();
    link.connectToRemote();
}

void ConfigChannel::linkConnected() {
    if (!m_connectPending)
        return;
    m_connectPending = false;
    const TcpLink& link = m_session.winsock1;
    if (link.remoteHost() != m_connectHost || link.remotePort() != m_connectPort)
        return; // another opener has led the link elsewhere since
    m_session.timerout.stop();
    emit connectionReady();
}

void ConfigChannel::linkFailed() {
    m_connectPending = false;
}

void ConfigChannel::timeoutTick() {
    putToRest(m_session.timerout);
    m_session.winsock1.close();
    emit connectTimedOut();
}

} // namespace rmt
