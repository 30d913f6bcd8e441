// Every protocol engine of the tool on one set of sockets and timers, with
// the socket and timer events routed to the engine that owns them. The
// window and the command line both drive these; neither touches a socket.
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

#include <QObject>
#include <memory>

namespace rmt {

// What the engines read from their user as they go: the sweep's inputs. A
// write and a read take their module and values as a value when they start.
struct EngineInputs {
    AddressSweep::InputSource sweep;
};

class Engines : public QObject {
    Q_OBJECT
public:
    Engines(NetServices& net, const NetSettings& settings, EngineInputs inputs);
    ~Engines() override;

    // Stops every timer, closes both sockets and ends the sweep's probes.
    void shutDown();

    UdpPort& winsockudp() { return *m_winsockudp; }
    TcpLink& winsock1() { return *m_winsock1; }
    IntervalTimer& timerUDP() { return *m_timerUDP; }
    IntervalTimer& timerout() { return *m_timerout; }
    IntervalTimer& timerIP() { return *m_timerIP; }
    IntervalTimer& timerAB() { return *m_timerAB; }
    IntervalTimer& timerAnswer() { return *m_timerAnswer; }
    IntervalTimer& timerLink() { return *m_timerLink; }
    IntervalTimer& timerRepeat() { return *m_timerRepeat; }
    IntervalTimer& timerSearch() { return *m_timerSearch; }

private:
    std::unique_ptr<UdpPort> m_winsockudp;
    std::unique_ptr<TcpLink> m_winsock1;
    std::unique_ptr<IntervalTimer> m_timerUDP, m_timerout, m_timerIP, m_timerAB;
    // The wait for the answer to the device-ID request or a relay command;
    // the reader connect's time-out.
    std::unique_ptr<IntervalTimer> m_timerAnswer, m_timerLink;
    // The next try of a configuration request.
    std::unique_ptr<IntervalTimer> m_timerRepeat;
    std::unique_ptr<IntervalTimer> m_timerSearch; // the repeats of the search request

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
