// One discovery window: the search request broadcast from the bound local
// port, every reply listed as a found device, the window open 1.5 s for a
// first reply and 1 s after each reply. Datagrams outside the window are
// buffered for the reply ticks.
//
// The search goes to one broadcast address, or through each adapter of the
// PC (to its broadcast address and to 255.255.255.255 on that interface).
// On adapters a module that answers more than once, on one adapter or on
// several, is listed once; the adapter it was first seen via is where its
// configuration goes.
#pragma once

#include "discovery/search_report.h"
#include "net/adapter.h"
#include "net/interval_timer.h"
#include "session/session.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace rmt {

struct FoundDevice {
    int row;                    // where it is listed: the devices found before it
    QString ip;                 // the address the reply came from: the module's own
    QString mac;                // MacText
    std::optional<Adapter> via; // the adapter the reply came in on, when known
    bool otherNetwork = false;  // its address lies outside that adapter's network

    // "seen via eth1 (10.1.2.3/24)"; empty when the adapter is not known.
    QString seenVia() const;
};

// What a search goes out on.
struct SearchScope {
    enum class Kind { Address, AllAdapters, OneAdapter };
    Kind kind = Kind::Address;
    QString target; // Address: the broadcast address; OneAdapter: the adapter's name

    bool onAdapters() const { return kind != Kind::Address; }
    bool operator==(const SearchScope&) const = default;
};

class DeviceSearch : public QObject {
    Q_OBJECT
public:
    // Every IPv4 interface of the PC, read afresh by each search.
    using AdapterSource = std::function<QList<Adapter>()>;
    DeviceSearch(Session& session, IntervalTimer& timerUDP, AdapterSource adapters);

    // The adapters "all adapters" searches on now.
    QList<Adapter> adapters() const { return searchAdapters(m_adapterSource()); }
    // The settings' choice until set: every adapter, or their one address.
    void setScope(const SearchScope& scope) { m_scope = scope; }
    const SearchScope& scope() const { return m_scope; }

    // Closes Winsockudp and binds it to the local port for replies; false
    // when the port cannot be had. Starts a new report.
    bool bindSearchSocket();
    // Opens the discovery window: no device found yet.
    void openWindow();
    // Sends the search request on the bound Winsockudp as the scope says;
    // false when it went out nowhere although there was somewhere to send.
    bool udpsearch();
    // Ends the search where it stands: the window timer at rest, the socket
    // closed.
    void abandon();
    void closeSocket() { m_session.winsockudp.close(); }

    bool discoveryOpen() const { return m_discoveryOpen; }
    // What the last search tried and saw.
    const SearchReport& report() const { return m_report; }
    // The adapter that the last search on adapters saw the module with this
    // MacText via; nothing after a search on one address.
    std::optional<Adapter> routeVia(const QString& mac) const;

    // Winsockudp and TimerUDP.
    void datagramArrived(const QByteArray& bytes, const QString& senderAddress,
                         int arrivalInterface = 0);
    void windowTimerTicked();
    // The socket reported an error: told first, then the socket is closed.
    void socketError();

signals:
    void deviceFound(const rmt::FoundDevice& device);
    // The device count has no room for another row; the socket is closed.
    void deviceCountFull();
    void windowEnded(int found);
    void socketFailed();

private:
    QList<Adapter> scopedAdapters(const QList<Adapter>& interfaces) const;
    bool sendRequest(const QString& to, const Adapter* through);
    std::optional<Adapter> arrivalAdapter(int index) const;

    Session& m_session;
    IntervalTimer& m_timerUDP;
    AdapterSource m_adapterSource;
    SearchScope m_scope;
    bool m_discoveryOpen = false;
    SearchReport m_report;
    QList<Adapter> m_interfaces;       // as read by the last search
    QSet<QString> m_listed;            // MacTexts listed by a search on adapters
    QHash<QString, Adapter> m_seenVia; // and the adapter each was first seen via
};

} // namespace rmt
