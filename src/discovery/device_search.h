// One discovery window: the search request broadcast from the bound local
// port four times, five for a run's search (a lost request or reply then
// loses nobody), every module that answers listed once, the window open
// 1.5 s after the first request and at least 1 s after the last reply, but
// never more than 5 s after the first request; with SearchWindow::NewRows
// only a new row moves that end, and the window lasts at least until 200 ms
// after the last request. A search for a
// file's MACs ends 200 ms after the last of them answered. Datagrams outside
// the window are not the search's: the engines hand them on.
//
// The search goes to one broadcast address, or through each adapter of the
// PC (to its broadcast address and to 255.255.255.255 on that interface);
// each repeat goes out exactly as the first. A module answers every request
// on every address it hears, so a row is one MAC at one IP: the answers that
// repeat it list nothing (and keep the window open under EveryReply only). On
// adapters the adapter a MAC was first seen via is where its configuration
// goes.
#pragma once

#include "discovery/search_report.h"
#include "discovery/search_values.h"
#include "net/adapter.h"
#include "net/interval_timer.h"
#include "net/net_services.h"
#include "protocol/awaited_macs.h"
#include "session/session.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace rmt {

class DeviceSearch : public QObject {
    Q_OBJECT
public:
    // The PC's adapters are read afresh by each search; timerUDP ends the
    // window, timerSearch sends the repeats.
    DeviceSearch(Session& session, NetServices& net, IntervalTimer& timerUDP,
                 IntervalTimer& timerSearch);

    // The adapters "all adapters" searches on now.
    QList<Adapter> adapters() const { return searchAdapters(m_net.adapters()); }
    // The settings' choice until set: every adapter, or their one address.
    void setScope(const SearchScope& scope) { m_scope = scope; }
    const SearchScope& scope() const { return m_scope; }

    // Closes Winsockudp and binds it to the local port for replies; false
    // when the port cannot be had. Starts a new report; the repeats of an
    // earlier search stop.
    bool bindSearchSocket();
    // The MACs the next window awaits: once each has answered, it ends
    // afterAwaited later. None: the window runs its whole time.
    void awaitMacs(std::vector<PackedMac> macs);
    // What keeps the next window open; the main window's rule until set.
    void setWindowRule(SearchWindow rule) { m_rule = rule; }
    // Opens the discovery window: no device found yet.
    void openWindow();
    // Sends the search request on the bound Winsockudp as the scope says,
    // and again at secondRequest, thirdRequest and fourthRequest (under
    // NewRows at four even steps up to fourthRequest) while the window is
    // open and the socket bound; false when the first went out
    // nowhere although there was somewhere to send.
    bool udpsearch();
    // Ends the search where it stands: both timers at rest, the socket
    // closed.
    void abandon();
    void closeSocket() { m_session.winsockudp.close(); }

    bool discoveryOpen() const { return m_discoveryOpen; }
    // What the last search tried and saw.
    const SearchReport& report() const { return m_report; }
    // The adapter that the last search on adapters saw the module with this
    // MacText via; nothing after a search on one address.
    std::optional<Adapter> routeVia(const QString& mac) const;

    // Winsockudp, TimerUDP and TimerSearch.
    void datagramArrived(const QByteArray& bytes, const QString& senderAddress,
                         int arrivalInterface = 0);
    void windowTimerTicked();
    void repeatTimerTicked();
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
    // One round of the request to every address of the scope; false when it
    // went out nowhere although there was somewhere to send.
    bool sendRound();
    bool sendRequest(const QString& to, const Adapter* through);
    // How long the window stays open after a reply now; notes in the report
    // when that is up to the longest wait.
    int windowLeftAfterReply();
    // How long the window stays open at least, from the first request.
    int leastWindow() const;
    // The window's timer set to what is left of it after a reply.
    void keepWindowOpen();
    std::optional<Adapter> arrivalAdapter(int index) const;

    Session& m_session;
    NetServices& m_net;
    IntervalTimer& m_timerUDP;
    IntervalTimer& m_timerSearch;
    SearchScope m_scope;
    SearchWindow m_rule = SearchWindow::EveryReply;
    bool m_discoveryOpen = false;
    qint64 m_openedAtMs = 0; // when the window opened, with the first request
    int m_round = 0;         // the requests sent by this search, the first included
    SearchReport m_report;
    QList<Adapter> m_interfaces;                // as read by the last search
    QSet<std::pair<QString, QString>> m_listed; // (MacText, IP) of each row
    QHash<QString, Adapter> m_seenVia;          // the adapter each MacText was first seen via
    AwaitedMacs m_awaited;                      // the MACs awaited; none when none was
    std::optional<qint64> m_allAwaitedAtMs;     // when the last awaited MAC answered
};

} // namespace rmt
