/*
 * Moves the calling thread into a named network namespace with setns and back again through a
 * descriptor of the namespace it started in. Since setns acts on one thread, a visit has to begin
 * and end on the same thread, with the socket calls in between. The address list comes from
 * getifaddrs and so describes whichever namespace the thread is in at that moment.
 */
#include "server/netns.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <unistd.h>

namespace rmt::sim {

using namespace Qt::StringLiterals;

namespace {
QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

QHostAddress toAddress(const sockaddr* sa) {
    if (!sa || sa->sa_family != AF_INET)
        return {};
    return QHostAddress(ntohl(reinterpret_cast<const sockaddr_in*>(sa)->sin_addr.s_addr));
}
} // namespace

NetnsVisit::NetnsVisit(const QString& name) {
    // Opened before the move, because afterwards this path would lead to the namespace entered.
    m_home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (m_home < 0) {
        m_error = u"cannot open the own network namespace: %1"_s.arg(lastError());
        return;
    }
    const QByteArray path = QByteArray("/var/run/netns/") + name.toLocal8Bit();
    const int target = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (target < 0) {
        m_error = u"no network namespace %1 (%2): %3"_s.arg(name, QString::fromLocal8Bit(path), lastError());
        return;
    }
    if (::setns(target, CLONE_NEWNET) != 0)
        m_error = u"cannot enter network namespace %1: %2"_s.arg(name, lastError());
    else
        m_entered = true;
    ::close(target);
}

NetnsVisit::~NetnsVisit() {
    // A thread left in the wrong namespace would open its later sockets there, so a failed return
    // ends the process.
    if (m_entered && ::setns(m_home, CLONE_NEWNET) != 0)
        qFatal("cannot return to the own network namespace: %s", std::strerror(errno));
    if (m_home >= 0)
        ::close(m_home);
}

QList<InterfaceAddress> ipv4Addresses() {
    QList<InterfaceAddress> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
        if (!ifa->ifa_addr || ifa->ifa_addr->sa_family != AF_INET || !(ifa->ifa_flags & IFF_UP))
            continue;
        InterfaceAddress entry;
        entry.address = toAddress(ifa->ifa_addr);
        if (ifa->ifa_flags & IFF_BROADCAST)
            entry.broadcast = toAddress(ifa->ifa_broadaddr);
        entry.loopback = (ifa->ifa_flags & IFF_LOOPBACK) != 0;
        found.append(entry);
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace rmt::sim
