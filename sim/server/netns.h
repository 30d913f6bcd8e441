// Network namespaces: entering one just long enough to open sockets in it,
// and the IPv4 addresses of the namespace the thread is in.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

namespace rmt::sim {

// Enters /var/run/netns/NAME for the calling thread; the destructor returns
// to the namespace it came from. Sockets opened meanwhile stay in NAME.
class NetnsVisit {
public:
    explicit NetnsVisit(const QString& name);
    ~NetnsVisit();
    NetnsVisit(const NetnsVisit&) = delete;
    NetnsVisit& operator=(const NetnsVisit&) = delete;

    bool entered() const { return m_entered; }
    QString error() const { return m_error; }

private:
    int m_home = -1;
    bool m_entered = false;
    QString m_error;
};

struct InterfaceAddress {
    QHostAddress address;
    QHostAddress broadcast; // null when the interface has none
    bool loopback = false;
};

// The up IPv4 addresses of the current namespace, in the kernel's order.
QList<InterfaceAddress> ipv4Addresses();

} // namespace rmt::sim
