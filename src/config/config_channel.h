// How configuration payloads reach the chosen module: addressed by its MAC
// and broadcast over UDP, or bare over the TCP connection that "Connect"
// opens (with its one-second time-out).
#pragma once

#include "common/bytes.h"
#include "config/config_target.h"
#include "session/session.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace rmt {

class ConfigChannel : public QObject {
    Q_OBJECT
public:
    explicit ConfigChannel(Session& session) : m_session(session) {}

    // Over UDP: the address a frame for the module with this MacText goes to
    // and the interface it leaves by. Without a route, or without a source,
    // it is the settings' broadcast address, routed as any datagram.
    struct UdpRoute {
        QString host;
        int interfaceIndex = 0;
    };
    using RouteSource = std::function<std::optional<UdpRoute>(const QString& mac)>;
    void setRouteSource(RouteSource route) { m_route = std::move(route); }

    // The frames that follow go to this module, by the route its MAC has now,
    // until another is set: nothing the user chooses meanwhile moves them.
    void setTarget(ConfigTarget target);
    // The address the module was found at; empty when not known.
    const QString& targetAddress() const { return m_target.address; }

    // Rebuilds macParts from the target's MacText.
    TargetStatus rebuildMacParts();
    const QStringList& macParts() const { return m_macParts; }
    // Addresses the frames that follow to this MacText instead: the one a
    // module's own record gave when its row carries none.
    void useMac(const QString& mac);

    // Over UDP the payload is wrapped for the device in macParts and
    // broadcast; over TCP it goes bare on the open Winsock1 connection. What
    // answers it is for the exchange that sent it (ConfigExchange).
    SendStatus sendConfigPayload(Bytes payload);
    // The same wrapped for the device in macParts and broadcast, whatever the transport.
    SendStatus sendByMac(Bytes payload);

    // "Connect" over UDP: the frames go to the broadcast address.
    void prepareUdp();
    // "Connect" over TCP: connects Winsock1 to the module, to the reader port
    // unless a port was set before; connectionReady() or the time-out follows.
    void connectTcp(const QString& host);
    // Winsock1 connected / failed, whoever opened it; Timerout when no sweep holds it.
    void linkConnected();
    void linkFailed();
    void timeoutTick();

signals:
    // Winsock1 is about to be closed and led to the module.
    void takingLink();
    void connectionReady();
    void connectTimedOut();

private:
    SendStatus sendOverTransport(Bytes payload);
    SendStatus broadcastByMac(Bytes payload);

    Session& m_session;
    ConfigTarget m_target;
    RouteSource m_route;
    std::optional<UdpRoute> m_udpRoute; // the target's, taken with it
    QStringList m_macParts;
    // Where "Connect" last connected Winsock1, while the outcome is awaited.
    bool m_connectPending = false;
    QString m_connectHost;
    quint16 m_connectPort = 0;
};

} // namespace rmt
