#include "net/tcp_link.h"
#include "net/udp_port.h"

#include <QDateTime>

namespace rmt {

namespace {
qint64 wallClockMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

bool isAnyAddress(const QString& address) {
    return address.isEmpty() || address == u"0.0.0.0";
}
} // namespace

bool UdpPort::send(const QByteArray& bytes) {
    if (!sendDatagram(bytes))
        return false;
    m_tap.record(event(TrafficEvent::Direction::Sent, bytes, m_remoteHost, m_remotePort,
                       m_remoteInterface, sentFrom()));
    return true;
}

void UdpPort::arrive(const QByteArray& bytes, const QString& senderAddress, quint16 senderPort,
                     int arrivalInterface, const QString& arrivedAt) {
    m_tap.record(event(TrafficEvent::Direction::Received, bytes, senderAddress, senderPort,
                       arrivalInterface, arrivedBy(arrivalInterface, arrivedAt)));
    emit datagramArrived(bytes, senderAddress, arrivalInterface);
}

// A socket on the any-address has no address of its own: a datagram leaves
// from the address of the interface chosen for it, else from the one the route
// to its destination takes.
QString UdpPort::sentFrom() const {
    const QString bound = boundAddress();
    if (!isAnyAddress(bound))
        return bound;
    QString from = m_remoteInterface ? interfaceAddress(m_remoteInterface) : QString();
    if (from.isEmpty())
        from = routeSource(m_remoteHost);
    return from.isEmpty() ? bound : from;
}

// A datagram that arrives names the address it was sent to, as its IP header
// had it (a broadcast address when it was broadcast); when the socket does not
// tell, the address of the interface it came in by.
QString UdpPort::arrivedBy(int arrivalInterface, const QString& arrivedAt) const {
    const QString bound = boundAddress();
    if (!isAnyAddress(bound))
        return bound;
    if (!isAnyAddress(arrivedAt))
        return arrivedAt;
    const QString via = arrivalInterface ? interfaceAddress(arrivalInterface) : QString();
    return via.isEmpty() ? bound : via;
}

TrafficEvent UdpPort::event(TrafficEvent::Direction direction, const QByteArray& bytes,
                            const QString& address, quint16 port, int interfaceIndex,
                            const QString& pcAddress) const {
    return {direction,     TrafficEvent::Channel::Udp,
            pcAddress,     boundPort(),
            address,       port,
            bytes,         wallClockMs(),
            interfaceIndex};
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
