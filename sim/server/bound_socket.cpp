/*
 * Creates the descriptor, sets its options, binds it and, for TCP, starts listening, with one
 * shared exit for every failure. On success the caller owns the descriptor and must close it or
 * hand it on.
 */
#include "server/bound_socket.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rmt::sim {

using namespace Qt::StringLiterals;

int openBoundSocket(SocketKind kind, const QHostAddress& address, quint16 port, QString* error) {
    const bool udp = kind == SocketKind::Udp;
    const QString what = u"%1 %2:%3"_s.arg(udp ? u"UDP"_s : u"TCP"_s, address.toString()).arg(port);
    const int fd = ::socket(AF_INET, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Builds the message before closing, since close may overwrite errno. The error pointer must
    // not be null.
    auto fail = [&](const QString& step) {
        *error = u"cannot %1 %2: %3"_s.arg(step, what, QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return -1;
    };
    if (fd < 0)
        return fail(u"open"_s);
    const int one = 1;
    // Must precede bind, and each socket sharing the port has to set it.
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0)
        return fail(u"share"_s);
    // The wildcard socket needs to know whether a datagram was a broadcast.
    if (udp && ::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &one, sizeof one) != 0)
        return fail(u"set up"_s);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(address.toIPv4Address());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0)
        return fail(u"bind"_s);
    if (!udp && ::listen(fd, 64) != 0)
        return fail(u"listen on"_s);
    return fd;
}

} // namespace rmt::sim
