// The TCP client socket that carries the reader connection, configuration in
// TCP mode and the sweep probes.
#pragma once

#include "net/byte_array.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace rmt {

class TcpLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void setRemoteHost(const QString& host) { m_remoteHost = host; }
    void setRemotePort(quint16 port) { m_remotePort = port; }
    QString remoteHost() const { return m_remoteHost; }
    quint16 remotePort() const { return m_remotePort; }

    // Returns at once; the outcome arrives as connected() or errorOccurred().
    virtual void connectToRemote() = 0;
    // Harmless when closed; no event follows a close.
    virtual void close() = 0;
    virtual bool isConnected() const = 0;
    // Sends the bytes unchanged; false when there is no open connection.
    virtual bool send(const QByteArray& bytes) = 0;
    // The same for a frame built by a codec.
    bool send(const ByteFrame& frame) { return send(toByteArray(frame)); }
    // All bytes that have arrived and not yet been taken, as one chunk.
    virtual QByteArray takeAll() = 0;

signals:
    void connected();
    void dataArrived();
    void closedByPeer();
    void errorOccurred(const QString& message);

private:
    QString m_remoteHost;
    quint16 m_remotePort = 0;
};

} // namespace rmt
