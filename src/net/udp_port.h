// The UDP socket the window uses for discovery and configuration datagrams.
// Every datagram sent or received passes the traffic tap here, whatever the
// implementation underneath.
#pragma once

#include "net/traffic.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace rmt {

class UdpPort : public QObject {
    Q_OBJECT
public:
    explicit UdpPort(TrafficTap& tap) : m_tap(tap) {}

    void setRemoteHost(const QString& host) { m_remoteHost = host; }
    void setRemotePort(quint16 port) { m_remotePort = port; }
    void setLocalPort(quint16 port) { m_localPort = port; }
    // The interface the next datagrams leave through, by its index; 0 lets
    // the routing table choose, as for any datagram.
    void setRemoteInterface(int index) { m_remoteInterface = index; }
    int remoteInterface() const { return m_remoteInterface; }
    QString remoteHost() const { return m_remoteHost; }
    quint16 remotePort() const { return m_remotePort; }
    quint16 localPort() const { return m_localPort; }

    // Closes the socket and keeps its settings; harmless when closed.
    virtual void close() = 0;
    // Opens the socket on the local port; false, with errorString(), when the
    // port cannot be had.
    virtual bool bind() = 0;
    virtual bool isBound() const = 0;
    // One datagram to remote host and port. A closed socket is first opened on
    // the local port so that replies to it arrive. False when it cannot send.
    bool send(const QByteArray& bytes);
    virtual QString errorString() const = 0;

signals:
    // arrivalInterface: the index of the interface it came in on; 0 unknown.
    void datagramArrived(const QByteArray& bytes, const QString& senderAddress,
                         int arrivalInterface);
    void errorOccurred(const QString& message);

protected:
    // Puts one datagram on the wire (binding first when needed).
    virtual bool sendDatagram(const QByteArray& bytes) = 0;
    // The address and port the socket is bound to now; "0.0.0.0" for the
    // any-address, and port 0 while it is closed.
    virtual QString boundAddress() const = 0;
    virtual quint16 boundPort() const = 0;
    // The PC's address on the interface with that index; empty when unknown.
    virtual QString interfaceAddress(int index) const = 0;
    // The source address the routing table gives for datagrams to host.
    virtual QString routeSource(const QString& host) const = 0;
    // An implementation hands every received datagram here; arrivedAt is the
    // address it was sent to, empty when the socket does not tell.
    void arrive(const QByteArray& bytes, const QString& senderAddress, quint16 senderPort,
                int arrivalInterface = 0, const QString& arrivedAt = {});

private:
    TrafficEvent event(TrafficEvent::Direction direction, const QByteArray& bytes,
                       const QString& address, quint16 port, int interfaceIndex,
                       const QString& pcAddress) const;
    QString sentFrom() const;
    QString arrivedBy(int arrivalInterface, const QString& arrivedAt) const;

    TrafficTap& m_tap;
    QString m_remoteHost;
    quint16 m_remotePort = 0;
    quint16 m_localPort = 0;
    int m_remoteInterface = 0;
};

} // namespace rmt
