#include "net/route_source.h"

#include <QHostAddress>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rmt {

QString routeSourceAddress(const QString& host) {
    bool ok = false;
    const quint32 v4 = QHostAddress(host).toIPv4Address(&ok);
    if (!ok)
        return {};
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    // Connecting a UDP socket picks its route and source address and sends
    // nothing; a broadcast destination is refused without SO_BROADCAST.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(1); // any port: the route depends on the address alone
    to.sin_addr.s_addr = htonl(v4);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    QString source;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&from), &length) == 0)
        source = QHostAddress(ntohl(from.sin_addr.s_addr)).toString();
    ::close(fd);
    return source;
}

QString RouteSources::of(const QString& host) {
    const auto known = m_byHost.constFind(host);
    if (known != m_byHost.cend())
        return *known;
    return *m_byHost.insert(host, routeSourceAddress(host));
}

} // namespace rmt
