// The TCP client socket that carries the reader connection, configuration in
// TCP mode and the sweep probes. Every chunk sent or received passes the
// traffic tap here, whatever the implementation underneath.
#pragma once

#include "net/byte_array.h"
#include "net/traffic.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace rmt {

class TcpLink : public QObject {
    Q_OBJECT
public:
    explicit TcpLink(TrafficTap& tap) : m_tap(tap) {}

    void setRemoteHost(const QString& host) { m_remoteHost = host; }
    void setRemotePort(quint16 port) { m_remotePort = port; }
    QString remoteHost() const { return m_remoteHost; }
    quint16 remotePort() const { return m_remotePort; }

    // Returns at once; the outcome arrives as connected() or errorOccurred().
    void connectToRemote();
    // Harmless when closed; no event follows a close. Bytes not yet taken
    // are dropped.
    void close();
    virtual bool isConnected() const = 0;
    // Sends the bytes unchanged; false when there is no open connection.
    bool send(const QByteArray& bytes);
    // The same for a frame built by a codec.
    bool send(const ByteFrame& frame) { return send(toByteArray(frame)); }
    // All bytes that have arrived and not yet been taken, as one chunk.
    QByteArray takeAll();

signals:
    void connected();
    void dataArrived();
    void closedByPeer();
    void errorOccurred(const QString& message);

protected:
    virtual void open() = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    virtual void abort() = 0;
    // The local end of the connection, as the traffic record names it.
    virtual QString localAddress() const = 0;
    virtual quint16 localPort() const = 0;
    // An implementation hands every received chunk here.
    void arrive(const QByteArray& chunk);

private:
    void record(TrafficEvent::Direction direction, const QByteArray& bytes);

    TrafficTap& m_tap;
    QString m_remoteHost;
    quint16 m_remotePort = 0;
    QByteArray m_pending;
};

} // namespace rmt
