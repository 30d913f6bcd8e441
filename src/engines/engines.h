// The façade of the engines, the only way in for the window and the command
// line: commands that carry values (search a target, read a module, connect a
// reader, switch a relay, sweep a range) and the events the engines tell (the
// link's state, each relay's state, a write's steps). A module is written by
// a ModuleWrite on these engines, with the plan the user confirmed. The
// session, the sockets and the timers stay behind it, in EngineParts.
#pragma once

#include "config/codec_block.h"
#include "config/codec_items.h"
#include "config/config_target.h"
#include "config/write_stop.h"
#include "discovery/search_report.h"
#include "discovery/search_values.h"
#include "discovery/sweep_values.h"
#include "net/settings.h"
#include "net/traffic.h"
#include "protocol/packed_mac.h"
#include "protocol/transport.h"
#include "reader/reader_link_state.h"
#include "relay/codec.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace rmt {

class EngineParts;
class NetServices;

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
    // Read afresh for every probe of a sweep.
    std::function<SweepInputs()> sweep;
};

class Engines : public QObject {
    Q_OBJECT
public:
    Engines(NetServices& net, const NetSettings& settings, EngineInputs inputs);
    ~Engines() override;

    // Stops every timer, closes both sockets and ends the sweep's probes.
    void shutDown();

    const NetSettings& settings() const;

    // The device list that follows belongs to the reader panel or to
    // configuration; configuration takes the replies back from the reader.
    void chooseListUse(ListUse use);
    bool listForReader() const;
    // What arrives outside a search window goes to the reader.
    bool repliesForReader() const;
    // How configuration travels, and what "SCAN" runs.
    Transport transport() const;
    void setTransport(Transport transport);

    // Every frame sent and received, for the traffic log; the PC's own
    // address as the net services see it.
    TrafficTap& traffic();
    QString localIpv4() const;

    // The address the TCP link leads to: the reader's, or the module's that
    // "Connect" configures over TCP.
    QString tcpPeer() const;

    // Binds the reply port every configuration exchange and search needs;
    // false when another program holds it.
    bool bindReplyPort();
    // The reply port's own words for its last failure.
    QString replyPortError() const;
    // One search for `use`: the list chosen, the reply port bound afresh, the
    // window opened and the first request sent on `scope` (the one chosen
    // before when none is given). What it finds comes by the search's
    // events; a start that fails leaves nothing running. A search for a
    // file's modules names their MACs: it ends 200 ms after the
    // last of them answered, or when its window ends. `window`: what keeps
    // the window open after its first 1.5 s.
    SearchStart startSearch(ListUse use, std::optional<SearchScope> scope = {},
                            std::vector<PackedMac> awaitedMacs = {},
                            SearchWindow window = SearchWindow::EveryReply);
    // Ends a search where it stands (the command line's Ctrl+C).
    void abandonSearch();
    // The adapters "all adapters" searches on now, the scope chosen last,
    // what the last search tried and saw, and whether its window is open.
    QList<Adapter> searchAdapters() const;
    const SearchScope& searchScope() const;
    // The scope chosen without a search ("Search on" changed): the next
    // search goes out on it, and so does an ask by MAC on engines that did
    // not search.
    void chooseSearchScope(const SearchScope& scope);
    const SearchReport& searchReport() const;
    bool searchOpen() const;
    // Engines beside those that searched (a tool window's hosts): a module
    // they configure goes through the adapter `searched` saw it via, when
    // they saw it via none themselves. `searched` outlives them.
    void followRoutesOf(const Engines& searched);
    // The adapters a read by MAC on `asked` found modules via, kept here:
    // those engines go, and the modules' configuration still goes through them.
    void keepRoutesFoundBy(const Engines& asked);

    // "SCAN" in TCP mode: arms a sweep from the first host, or ends the one
    // that runs; the problem that keeps it from starting, else empty. The
    // sweep's `search` then goes on.
    QString toggleSweep();
    void sweepSearch();
    void stopSweep();
    // A sweep is armed: "SCAN" reads "STOP".
    bool sweepArmed() const;

    // A device chosen in the reader context: the search socket closes and
    // the reader link goes to ip.
    void connectReader(const QString& ip);
    // Closes the reader link, which reports why it went at once.
    void closeReader(ReaderLinkState::Why why);
    // Where the reader link stands, the device ID its reader gave (empty
    // before it did), and whether that ID is still awaited.
    const ReaderLinkState& readerState() const;
    const QString& readerDeviceId() const;
    bool deviceIdAwaited() const;
    // Card frames that came faster than they were taken, and went.
    std::uint64_t cardsDropped() const;

    // The relays of the reader on the link: a relay button of the window
    // (procedure 1..19, its countdown started), or a command that carries
    // what it asks for. Each is false when its frame could not be sent.
    bool pressRelayButton(int procedure);
    bool switchRelay(int relay, bool open);
    bool readRelay(int relay);
    bool allRelays(bool open);
    bool refreshRelays();
    // The last relay answer decoded came from the reader (its wait did not
    // run out): a wrong answer is told from none.
    bool relayAnswerCame() const;

    // Configuration. "Connect"/"CONFIG": what arrives outside a search is
    // for configuration again, not for the reader.
    void leaveReaderLink();
    // "Connect" over UDP: frames go by MAC to the broadcast address; over
    // TCP: the link goes to the module at host (moduleLinkReady or
    // moduleConnectTimedOut follows).
    void configureByBroadcast();
    void connectModule(const QString& host);
    // "Read Config" to that module; false when the request could not go out.
    bool readConfig(const ConfigTarget& module);
    // The last record read from the module with this MacText.
    std::optional<ConfigBlock> lastRecord(const QString& mac) const;
    // The write under way or last done sent an item to the module.
    bool writeSentAnything() const;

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
    // Configuration's events: the TCP link "Connect" opened stands, or its
    // connect timed out; a write's steps (see ConfigWrite); a record read
    // (see ConfigRead) and the read-back after Save when it does not verify.
    void moduleLinkReady();
    void moduleConnectTimedOut();
    void writeCheckingModule();
    void writeStepSent(int number, int count, rmt::ConfigItem item, int tryNumber);
    void writeStepAcknowledged(const QString& statusText);
    void writeSaved();
    void writeItemRefused(rmt::ConfigItem item);
    void writeRestarting(rmt::ConfigItem silentItem, int tries);
    void writeSaveUnanswered(int tries);
    void writeStopped(const rmt::WriteStop& why);
    void recordArrived(const rmt::ConfigBlock& block);
    void recordTooShort(const QString& text);
    void recordUnanswered();
    void readBackUnanswered();
    void saveFailed(bool recordRead);

public:
    // What the façade holds behind it; for the engines' own use and tests
    // (engines/engine_parts.h), never a front end's.
    EngineParts& parts() { return *m_parts; }
    const EngineParts& parts() const { return *m_parts; }

private:
    std::unique_ptr<EngineParts> m_parts;
    void passOnEvents();
};

} // namespace rmt
