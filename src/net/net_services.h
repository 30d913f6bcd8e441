// Makes the sockets and timers of the window and tells the PC's own address.
// The Qt implementation serves the program; an in-memory one serves tests.
#pragma once

#include "net/adapter.h"
#include "net/interval_timer.h"
#include "net/tcp_link.h"
#include "net/traffic.h"
#include "net/udp_port.h"

#include <QString>
#include <memory>

namespace rmt {

class NetServices {
public:
    virtual ~NetServices() = default;
    virtual std::unique_ptr<UdpPort> makeUdpPort() = 0;
    virtual std::unique_ptr<TcpLink> makeTcpLink() = 0;
    // A TCP link of its own for one probe of the sweep, apart from Winsock1.
    virtual std::unique_ptr<TcpLink> makeProbeLink() = 0;
    virtual std::unique_ptr<IntervalTimer> makeTimer() = 0;
    // The PC's IPv4 address in dotted form.
    virtual QString localIpv4() const = 0;
    // Every IPv4 interface of the PC, up or not (searchAdapters() picks).
    virtual QList<Adapter> adapters() const = 0;
    // Milliseconds on a clock that only moves forward, for elapsed times.
    virtual qint64 elapsedMs() const = 0;
    TrafficTap& traffic() { return m_traffic; }

private:
    TrafficTap m_traffic;
};

} // namespace rmt
