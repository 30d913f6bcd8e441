// The real sockets and timers: QUdpSocket, QTcpSocket and precise QTimers.
#pragma once

#include "net/machine_adapters.h"
#include "net/net_services.h"

#include <QElapsedTimer>

namespace rmt {

class QtNetServices : public NetServices {
public:
    // localAddress: the PC's address to report; empty means the first up,
    // non-loopback IPv4 of this machine.
    explicit QtNetServices(QString localAddress = {});
    std::unique_ptr<UdpPort> makeUdpPort() override;
    std::unique_ptr<TcpLink> makeTcpLink() override;
    std::unique_ptr<TcpLink> makeProbeLink() override;
    std::unique_ptr<IntervalTimer> makeTimer() override;
    QString localIpv4() const override;
    QList<Adapter> adapters() const override;
    qint64 elapsedMs() const override { return m_clock.elapsed(); }

private:
    QString m_localAddress;
    QElapsedTimer m_clock;
};

} // namespace rmt
