// The TCP port of one served module: it listens for reader connections,
// refuses every connect (nothing listens) or answers none (silent). A port
// that listens goes silent for a while when its module restarts.
#pragma once

#include "server/silent_port.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <functional>
#include <memory>

class QTcpSocket;

namespace rmt::sim {

class ReaderPort : public QObject {
    Q_OBJECT
public:
    enum class Mode { Listening, Refused, Silent };

    // netns: the namespace the port is reopened in after a silence; empty: the own.
    ReaderPort(const QHostAddress& address, quint16 port, const QString& netns,
               QObject* parent = nullptr);
    ~ReaderPort() override;

    // Opens the port in the calling thread's current namespace; false, with
    // the reason, when it cannot be had. Call once.
    bool open(Mode mode, QString* error);
    bool listening() const { return m_server.isListening(); }
    // The next connection taken in, or null; the caller owns it.
    QTcpSocket* nextConnection() { return m_server.nextPendingConnection(); }

    // A port that listens answers no connect for ms milliseconds, then listens
    // again; a connect still trying by then gets through. Open connections stay.
    void silenceFor(int ms);

signals:
    void connectionWaiting();

private:
    bool listen(QString* error);
    bool inOwnNamespace(const std::function<bool()>& step, QString* error);
    QString where() const;

    QHostAddress m_address;
    quint16 m_port;
    QString m_netns;
    QTcpServer m_server;
    std::unique_ptr<SilentPort> m_silent;
    QTimer m_wakeUp;
};

} // namespace rmt::sim
