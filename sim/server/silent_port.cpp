/*
 * Binds and listens first, then connects a second socket to the same address to take up the one
 * waiting place. Both descriptors stay open for the life of the object, and the destructor ends
 * the silence by closing them, also after an open that failed halfway.
 */
#include "server/silent_port.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rmt::sim {

using namespace Qt::StringLiterals;

SilentPort::~SilentPort() {
    for (int fd : {m_filler, m_listener})
        if (fd >= 0)
            ::close(fd);
}

bool SilentPort::open(const QHostAddress& address, quint16 port, QString* error) {
    const QString what = u"TCP %1:%2"_s.arg(address.toString()).arg(port);
    // Reads errno when called, so it has to follow the failed call directly.
    auto fail = [&](const QString& step) {
        *error =
            u"cannot %1 %2: %3"_s.arg(step, what, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(address.toIPv4Address());
    const auto* at = reinterpret_cast<const sockaddr*>(&sa);

    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    if (m_listener < 0 || ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0)
        return fail(u"open"_s);
    // Backlog 0: one connection waits to be accepted, the next is dropped.
    if (::bind(m_listener, at, sizeof sa) != 0 || ::listen(m_listener, 0) != 0)
        return fail(u"listen on"_s);
    m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The kernel completes this handshake without an accept, so the blocking connect can return.
    if (m_filler < 0 || ::connect(m_filler, at, sizeof sa) != 0)
        return fail(u"fill"_s);
    return true;
}

} // namespace rmt::sim
