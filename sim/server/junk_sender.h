// The stray datagrams of junk=RATE and strays=RATE: RATE a second from a socket of their own,
// on an address that is no module's, to the address and port that last sent
// a served module a datagram (none before that).
#pragma once

#include "model/junk.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QUdpSocket;

namespace rmt::sim {

class JunkSender : public QObject {
    Q_OBJECT
public:
    static constexpr int kMostPerSecond = 1000;

    // served: the MACs of the served modules, which the junk never carries.
    JunkSender(int perSecond, std::vector<Mac> served, JunkSource::Mix mix = JunkSource::Mix::Mixed,
               QObject* parent = nullptr);
    ~JunkSender() override;

    // Binds from:port and starts; false, with the reason, when it cannot.
    bool start(const QHostAddress& from, quint16 port, QString* error);
    QHostAddress address() const { return m_from; }
    // A datagram from the PC reached a module: the junk goes there from now on.
    void aimAt(const QHostAddress& pc, quint16 port);
    qint64 sent() const { return m_sent; }

private:
    void sendDue();

    JunkSource m_source;
    int m_perSecond;
    QHostAddress m_from;
    std::unique_ptr<QUdpSocket> m_socket;
    QHostAddress m_pc;
    quint16 m_pcPort = 0;
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_due = 0; // datagrams the rate asked for so far
    qint64 m_sent = 0;
};

} // namespace rmt::sim
