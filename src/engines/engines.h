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
#include <optional>

namespace rmt {

// Who the device list a search fills is for: the reader panel ("Search
// Device") or configuration ("SCAN", the command line, commissioning).
enum class ListUse { Reader, Configuration };

// How the start of a search went.
enum class SearchStart {
    Started,   // the window is open and the first request went out
    PortInUse, // the reply port cannot be had: nothing was sent
    NotSent,   // the first request went out nowhere: the search is abandoned
};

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

    const NetSettings& settings() const { return session.settings; }

    // The device list that follows belongs to the reader panel or to
    // configuration; configuration takes the replies back from the reader.
    void chooseListUse(ListUse use);
    bool listForReader() const { return session.readerContext; }
    // What arrives outside a search window goes to the reader.
    bool repliesForReader() const { return session.linkMode == LinkMode::Reader; }
    // How configuration travels, and what "SCAN" runs.
    Transport transport() const { return session.transport; }
    void setTransport(Transport transport) { session.transport = transport; }

    // The address the TCP link leads to: the reader's, or the module's that
    // "Connect" configures over TCP.
    QString tcpPeer() const;

    // Binds the reply port every configuration exchange and search needs;
    // false when another program holds it.
    bool bindReplyPort() { return search.bindSearchSocket(); }
    // The reply port's own words for its last failure.
    QString replyPortError() const;
    // One search for `use`: the list chosen, the reply port bound afresh, the
    // window opened and the first request sent on `scope` (the one chosen
    // before when none is given). What it finds comes by the search's
    // events; a start that fails leaves nothing running.
    SearchStart startSearch(ListUse use, std::optional<SearchScope> scope = {});
    // Ends a search where it stands (the command line's Ctrl+C).
    void abandonSearch() { search.abandon(); }
    // The adapters "all adapters" searches on now, the scope chosen last,
    // what the last search tried and saw, and whether its window is open.
    QList<Adapter> searchAdapters() const { return search.adapters(); }
    const SearchScope& searchScope() const { return search.scope(); }
    const SearchReport& searchReport() const { return search.report(); }
    bool searchOpen() const { return search.discoveryOpen(); }

    // "SCAN" in TCP mode: arms a sweep from the first host, or ends the one
    // that runs; the problem that keeps it from starting, else empty. The
    // sweep's `search` then goes on.
    QString toggleSweep() { return sweep.toggle(); }
    void sweepSearch() { sweep.search(); }
    void stopSweep() { sweep.stop(); }
    // A sweep is armed: "SCAN" reads "STOP".
    bool sweepArmed() const { return sweep.sweepToggle(); }

    // A device chosen in the reader context: the search socket closes and
    // the reader link goes to ip.
    void connectReader(const QString& ip);
    // Closes the reader link, which reports why it went at once.
    void closeReader(ReaderLinkState::Why why) { reader.close(why); }
    // Where the reader link stands, the device ID its reader gave (empty
    // before it did), and whether that ID is still awaited.
    const ReaderLinkState& readerState() const { return reader.state(); }
    const QString& readerDeviceId() const { return reader.deviceId(); }
    bool deviceIdAwaited() const { return reader.deviceIdAwaited(); }
    // Card frames that came faster than they were taken, and went.
    std::uint64_t cardsDropped() const { return reader.cardsDropped(); }

    // The relays of the reader on the link: a relay button of the window
    // (procedure 1..19, its countdown started), or a command that carries
    // what it asks for. Each is false when its frame could not be sent.
    bool pressRelayButton(int procedure);
    bool switchRelay(int relay, bool open) { return relays.switchRelay(relay, open); }
    bool readRelay(int relay) { return relays.readRelay(relay); }
    bool allRelays(bool open) { return relays.allRelays(open); }
    bool refreshRelays() { return relays.refreshAll(); }

signals:
    // The search's events: a module listed, no room for another row, the
    // window's end with the count found, and the socket's failure.
    void deviceFound(const rmt::FoundDevice& device);
    void deviceCountFull();
    void searchEnded(int found);
    void searchSocketFailed();
    // The sweep's events (see AddressSweep).
    void sweepStarted();
    void sweepProgressed(const rmt::SweepProgress& progress);
    void hostFound(int host, const QString& address);
    void sweepCompleted(int found, qint64 elapsedMs);
    void sweepStopped(const QString& at, int found);
    void sweepRefused(const QString& problem);
    // The reader link's events (see ReaderLink): it stands and the device ID
    // is asked for (the box comes here), it is ready, it closed or failed,
    // its state, a card came whole, a card's number, its answer, the ID.
    void readerLinkUp();
    void readerLinkReady();
    void readerLinkClosed();
    void readerLinkFailed(const QString& message);
    void readerStateChanged(const rmt::ReaderLinkState& state);
    void cardArrived();
    void cardRead(const QString& number);
    void cardAnswered();
    void deviceIdRead(const QString& deviceId);
    // The relays' events: both bars neutral before a command, the command
    // sent with the countdown shown, and the states an answer (or none, or a
    // lost link) gave.
    void relayBarsReset();
    void relayCommandSent(int countdown);
    void relaysChanged(const rmt::RelayPanelChange& change);

public:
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
    void passOnEvents();
};

} // namespace rmt
