#include "net/tcp_link.h"
#include "net/udp_port.h"

#include <QDateTime>

namespace rmt {

namespace {
qint64 wallClockMs() {
    return QDateTime::currentMSecsSinceEpoch();
}
} // namespace

bool UdpPort::send(const QByteArray& bytes) {
    if (!sendDatagram(bytes))
        return false;
    m_tap.record(
        event(TrafficEvent::Direction::Sent, bytes, m_remoteHost, m_remotePort, m_remoteInterface));
    return true;
}

void UdpPort::arrive(const QByteArray& bytes, const QString& senderAddress, quint16 senderPort,
                     int arrivalInterface) {
    m_tap.record(event(TrafficEvent::Direction::Received, bytes, senderAddress, senderPort,
                       arrivalInterface));
    emit datagramArrived(bytes, senderAddress, arrivalInterface);
}

TrafficEvent UdpPort::event(TrafficEvent::Direction direction, const QByteArray& bytes,
                            const QString& address, quint16 port, int interfaceIndex) const {
    return {direction, TrafficEvent::Channel::Udp, boundAddress(), m_localPort, address, port,
            bytes,     wallClockMs(),              interfaceIndex};
}

void TcpLink::connectToRemote() {
    m_pending.clear();
    open();
}

void TcpLink::close() {
    m_pending.clear();
    abort();
}

bool TcpLink::send(const QByteArray& bytes) {
    if (!isConnected() || !write(bytes))
        return false;
    record(TrafficEvent::Direction::Sent, bytes);
    return true;
}

QByteArray TcpLink::takeAll() {
    QByteArray chunk;
    chunk.swap(m_pending);
    return chunk;
}

void TcpLink::arrive(const QByteArray& chunk) {
    m_pending += chunk;
    record(TrafficEvent::Direction::Received, chunk);
    emit dataArrived();
}

void TcpLink::record(TrafficEvent::Direction direction, const QByteArray& bytes) {
    m_tap.record({direction, TrafficEvent::Channel::Tcp, localAddress(), localPort(),
                  m_remoteHost, m_remotePort, bytes, wallClockMs()});
}

} // namespace rmt
