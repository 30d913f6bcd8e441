// One discovery window: the search request broadcast from the bound local
// port, every reply listed as a found device, the window open 1.5 s for a
// first reply and 1 s after each reply. Datagrams outside the window are
// buffered for the reply ticks.
#pragma once

#include "net/interval_timer.h"
#include "session/session.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace rmt {

struct FoundDevice {
    int row;        // where it is listed: the devices found before it
    QString ip;     // the address the reply came from
    QString mac;    // MacText
};

class DeviceSearch : public QObject {
    Q_OBJECT
public:
    DeviceSearch(Session& session, IntervalTimer& timerUDP)
        : m_session(session), m_timerUDP(timerUDP) {}

    // Closes Winsockudp and binds it to the local port for replies; false
    // when the port cannot be had.
    bool bindSearchSocket();
    // Opens the discovery window: no device found yet.
    void openWindow();
    // Broadcasts the search request on the bound Winsockudp; false when it
    // could not be sent.
    bool udpsearch();
    // Ends the search where it stands: the window timer at rest, the socket
    // closed.
    void abandon();
    void closeSocket() { m_session.winsockudp.close(); }

    bool discoveryOpen() const { return m_discoveryOpen; }

    // Winsockudp and TimerUDP.
    void datagramArrived(const QByteArray& bytes, const QString& senderAddress);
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
    Session& m_session;
    IntervalTimer& m_timerUDP;
    bool m_discoveryOpen = false;
};

} // namespace rmt
