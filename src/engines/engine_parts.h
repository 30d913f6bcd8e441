// What the engines' façade holds behind it: the sockets, the timers, the
// session and every protocol engine, with each socket and timer event routed
// to the engine that owns it. Only engines/ and the tests include this; the
// window and the command line go through Engines (engines/engines.h).
#pragma once

#include "config/config_channel.h"
#include "config/config_exchange.h"
#include "config/config_read.h"
#include "config/config_write.h"
#include "discovery/address_sweep.h"
#include "discovery/device_search.h"
#include "net/net_services.h"
#include "reader/reader_link.h"
#include "relay/relay_commands.h"
#include "session/session.h"

#include <QHash>
#include <QObject>
#include <memory>

namespace rmt {

class EngineParts : public QObject {
    Q_OBJECT
public:
    EngineParts(NetServices& net, const NetSettings& settings, AddressSweep::InputSource sweep);
    ~EngineParts() override;

    // Stops every timer, closes both sockets and ends the sweep's probes.
    void shutDown();

    // The adapter a module's configuration goes through after a search on
    // adapters: the one this host's search saw its MAC via, else the one a
    // read by its MAC found it via (noteRoute), else the route of the host
    // these engines follow (a batch's lanes follow the host that searched).
    std::optional<Adapter> routeVia(const QString& mac) const;
    void noteRoute(const QString& mac, const Adapter& via) { m_noted.insert(mac, via); }
    void followRoutesOf(const EngineParts& searched) { m_routesOf = &searched; }
    void keepNotedRoutes(const EngineParts& other) { m_noted.insert(other.m_noted); }
    // A new search says where each module is now.
    void forgetNotedRoutes() { m_noted.clear(); }

    NetServices& net() { return m_net; }
    const NetServices& net() const { return m_net; }

    UdpPort& winsockudp() { return *m_winsockudp; }
    TcpLink& winsock1() { return *m_winsock1; }
    const UdpPort& winsockudp() const { return *m_winsockudp; }
    const TcpLink& winsock1() const { return *m_winsock1; }
    IntervalTimer& timerUDP() { return *m_timerUDP; }
    IntervalTimer& timerout() { return *m_timerout; }
    IntervalTimer& timerIP() { return *m_timerIP; }
    IntervalTimer& timerAB() { return *m_timerAB; }
    IntervalTimer& timerAnswer() { return *m_timerAnswer; }
    IntervalTimer& timerLink() { return *m_timerLink; }
    IntervalTimer& timerRepeat() { return *m_timerRepeat; }
    IntervalTimer& timerSearch() { return *m_timerSearch; }

private:
    NetServices& m_net;
    std::unique_ptr<UdpPort> m_winsockudp;
    std::unique_ptr<TcpLink> m_winsock1;
    std::unique_ptr<IntervalTimer> m_timerUDP, m_timerout, m_timerIP, m_timerAB;
    // The wait for the answer to the device-ID request or a relay command;
    // the reader connect's time-out.
    std::unique_ptr<IntervalTimer> m_timerAnswer, m_timerLink;
    // The next try of a configuration request.
    std::unique_ptr<IntervalTimer> m_timerRepeat;
    std::unique_ptr<IntervalTimer> m_timerSearch; // the repeats of the search request
    QHash<QString, Adapter> m_noted;              // by MacText
    const EngineParts* m_routesOf = nullptr;

public:
    Session session;
    DeviceSearch search;
    AddressSweep sweep;
    ConfigChannel channel;
    ConfigExchange exchange;
    ConfigWrite write;
    ConfigRead read;
    RelayCommands relays;
    ReaderLink reader;

private:
    void routeEvents();
};

} // namespace rmt
