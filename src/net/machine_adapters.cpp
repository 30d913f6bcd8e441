#include "net/machine_adapters.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rmt {

QList<Adapter> machineAdapters() {
    QList<Adapter> adapters;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const auto flags = iface.flags();
            adapters.append({iface.name(), iface.index(), entry.ip().toString(),
                             entry.prefixLength(),
                             entry.broadcast().isNull() ? QString() : entry.broadcast().toString(),
                             flags.testFlag(QNetworkInterface::IsUp) &&
                                 flags.testFlag(QNetworkInterface::IsRunning),
                             flags.testFlag(QNetworkInterface::IsLoopBack)});
            break;
        }
    }
    return adapters;
}

QString interfaceIpv4(int index) {
    ifreq request{};
    if (index <= 0 || !::if_indextoname(static_cast<unsigned>(index), request.ifr_name))
        return {};
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    // The interface's primary IPv4 address: the first of its list.
    QString address;
    if (::ioctl(fd, SIOCGIFADDR, &request) == 0 && request.ifr_addr.sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&request.ifr_addr);
        address = QHostAddress(ntohl(in->sin_addr.s_addr)).toString();
    }
    ::close(fd);
    return address;
}

} // namespace rmt
