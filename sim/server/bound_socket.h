// Opens a socket bound to an address and port in the thread's current network
// namespace, to be handed to a Qt socket with setSocketDescriptor.
#pragma once

#include <QHostAddress>
#include <QString>

namespace rmt::sim {

enum class SocketKind { Udp, TcpListener };

// Non-blocking and shared (SO_REUSEADDR): the UDP port is shared by the
// socket that hears broadcasts and each module's own. -1 with the reason in
// error when the address or port cannot be had.
int openBoundSocket(SocketKind kind, const QHostAddress& address, quint16 port, QString* error);

} // namespace rmt::sim
