#include "free_port.h"

#include <QSet>
#include <QTcpServer>
#include <QUdpSocket>

namespace rmt::test {

quint16 freePort() {
    static QSet<quint16> given;
    for (int attempt = 0; attempt < 200; ++attempt) {
        QUdpSocket udp;
        if (!udp.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress))
            continue;
        const quint16 port = udp.localPort();
        QTcpServer tcp;
        if (given.contains(port) || !tcp.listen(QHostAddress::AnyIPv4, port))
            continue;
        given.insert(port);
        return port;
    }
    qFatal("no free port on loopback");
}

} // namespace rmt::test
