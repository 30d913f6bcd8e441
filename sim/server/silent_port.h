// A TCP port that answers no connect: it listens with room for one pending
// connection and fills that room with a connection of its own that it never
// accepts, so the kernel drops every further connect request unanswered, as
// a module behind a dead link would. The client's connect neither succeeds
// nor is refused; it waits until its own time-out.
#pragma once

#include <QHostAddress>
#include <QString>

namespace rmt::sim {

class SilentPort {
public:
    SilentPort() = default;
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    ~SilentPort();

    // False with the reason in error when the port cannot be had.
    bool open(const QHostAddress& address, quint16 port, QString* error);

private:
    int m_listener = -1;
    int m_filler = -1;
};

} // namespace rmt::sim
