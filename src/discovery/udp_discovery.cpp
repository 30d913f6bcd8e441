#include "discovery/udp_discovery.h"

#include "app/window_rules.h"
#include "discovery/codec.h"
#include "net/byte_array.h"

#include <limits>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFirstReplyWaitMs = 1500;
constexpr int kAfterLastReplyMs = 1000;
constexpr int kReplyTickMs = 100;
constexpr int kIdleTimerIntervalMs = 1000;
constexpr int kReaderLinkMode = 3;
constexpr int kUdpTransport = 1;
constexpr int kTcpTransport = 2;
constexpr int kBaud1200Entry = 2; // ID IC readers, the only card type, talk at 1200 baud

const QString kWarning = u"warning"_s;

// Puts text at a row of a list: replaces that row, or appends when the row is
// one past the end, as the lists hold exactly foundCount rows in a discovery.
void storeRow(QListWidget& list, int row, const QString& text) {
    if (row < list.count())
        list.item(row)->setText(text);
    else
        list.addItem(text);
}

} // namespace

bool UdpDiscovery::bindSearchSocket() {
    UdpPort& udp = m_form.winsockudp;
    const NetSettings& net = m_form.settings;
    udp.close();
    udp.setRemoteHost(net.broadcastAddress);
    udp.setRemotePort(net.discoveryPort);
    udp.setLocalPort(net.localPort);
    return udp.bind();
}

void UdpDiscovery::openWindow() {
    Controls& c = m_form.controls;
    c.list(u"ListIP"_s).clear();
    c.list(u"ListMAC"_s).clear();
    m_form.state.discoveryOpen = true;
    restartTimer(m_form.timerUDP, kFirstReplyWaitMs);
}

// No discovery runs after this: the window timer is back at rest, the socket
// is closed and the notice is gone, so the window stays usable.
void UdpDiscovery::abandonSearch() {
    m_form.timerUDP.stop();
    m_form.timerUDP.setInterval(kIdleTimerIntervalMs);
    m_form.state.discoveryOpen = false;
    m_form.winsockudp.close();
    m_form.scanstatus.hide();
}

void UdpDiscovery::reportBindFailure() {
    abandonSearch();
    m_form.notices.message(
        u"Local UDP port %1 is in use by another program; close it and search again."_s.arg(
            m_form.settings.localPort),
        kWarning);
}

void UdpDiscovery::reportSendFailure() {
    const NetSettings& net = m_form.settings;
    const QString why = m_form.winsockudp.errorString();
    abandonSearch();
    m_form.notices.message(
        u"The search request could not be sent to %1 port %2%3; check the network connection of this PC and search again."_s
            .arg(net.broadcastAddress)
            .arg(net.discoveryPort)
            .arg(why.isEmpty() ? QString() : u" (%1)"_s.arg(why)),
        kWarning);
}

bool UdpDiscovery::udpsearch() {
    UdpPort& udp = m_form.winsockudp;
    udp.setRemoteHost(m_form.settings.broadcastAddress);
    udp.setRemotePort(m_form.settings.discoveryPort);
    return udp.send(toByteArray(discoveryRequest()));
}

void UdpDiscovery::searchDeviceClicked() {
    MainState& s = m_form.state;
    Controls& c = m_form.controls;
    s.linkMode = kReaderLinkMode;
    m_form.timerAB.stop();
    s.readerContext = true;
    c.lamp(u"ShapeE"_s).setColor(Lamp::red());
    m_form.scanstatus.show();
    if (!bindSearchSocket())
        return reportBindFailure();
    openWindow();
    s.foundCount = 0;
    if (!udpsearch())
        reportSendFailure();
}

void UdpDiscovery::scanClicked() {
    MainState& s = m_form.state;
    Controls& c = m_form.controls;
    c.combo(u"BaudRate2"_s).setCurrentIndex(kBaud1200Entry);
    s.readerContext = false;
    s.linkMode = 0;
    const bool bound = bindSearchSocket();
    // The sweep talks TCP only, so a held UDP port must not keep it from
    // starting or, above all, from being stopped.
    if (!bound && s.transport != kTcpTransport)
        return reportBindFailure();
    c.button(u"peizhi"_s).setEnabled(false);
    c.button(u"Command9"_s).setEnabled(false);
    if (s.transport == kTcpTransport)
        return m_sweep.scanClicked();

    openWindow();
    c.statusBox(u"txtReceive"_s).setText(u"Searching IP......"_s);
    s.foundCount = 0;
    if (!udpsearch())
        reportSendFailure();
}

void UdpDiscovery::datagramArrived(const QByteArray& bytes, const QString& senderAddress) {
    MainState& s = m_form.state;
    s.rxBuffer.assign(bytes.begin(), bytes.end());
    if (!s.discoveryOpen) {
        restartTimer(s.linkMode == kReaderLinkMode ? m_form.timerAB : m_form.timerIP, kReplyTickMs);
        return;
    }

    const std::optional<std::string> mac = discoveryReplyMac(s.rxBuffer);
    if (!mac)
        return; // not a discovery reply: it would leave the two lists out of step
    if (s.foundCount == std::numeric_limits<decltype(s.foundCount)>::max()) {
        // The device count has no room for another row.
        m_form.notices.message(u"Network error, please join operation anew！"_s, kWarning);
        m_form.winsockudp.close();
        return;
    }

    Controls& c = m_form.controls;
    storeRow(c.list(u"ListMAC"_s), s.foundCount, QString::fromStdString(*mac));
    storeRow(c.list(u"ListIP"_s), s.foundCount, senderAddress);
    ++s.foundCount;
    c.button(u"Command16"_s).setEnabled(false);
    restartTimer(m_form.timerUDP, kAfterLastReplyMs);
    if (s.linkMode == 0)
        c.label(u"message"_s).setText(u"Please first choose device IP, configuration"_s);
}

void UdpDiscovery::discoveryWindowEnded() {
    MainState& s = m_form.state;
    Controls& c = m_form.controls;
    m_form.timerUDP.stop();
    m_form.timerUDP.setInterval(kIdleTimerIntervalMs);
    s.discoveryOpen = false;
    c.statusBox(u"txtReceive"_s).setText(u"search completed......"_s);
    m_form.scanstatus.hide();
    m_form.winsockudp.close();
    if (s.linkMode != kReaderLinkMode)
        return;
    if (s.foundCount > 0) {
        const QString text =
            u"Please select need operation of the equipment IP, and then to control"_s;
        c.label(u"message"_s).setText(text);
        m_form.notices.message(text, kWarning);
    } else {
        m_form.notices.message(u"Find no control network equipment, please new operation！"_s,
                               kWarning);
    }
}

void UdpDiscovery::socketError() {
    m_form.notices.message(
        u"And equipment connect lost, please confirm equipment network mode and IP is correct, from the rev. Equipment"_s,
        kWarning);
    m_form.winsockudp.close();
    WindowRules::enableRelayButtons(m_form.controls, false);
}

void UdpDiscovery::listIpSelected(int row) {
    MainState& s = m_form.state;
    Controls& c = m_form.controls;
    QListWidget& listIp = c.list(u"ListIP"_s);
    // Selecting in code runs the other list's handler only when its row
    // changes, so this does not come back here.
    if (!s.readerContext || s.transport == kUdpTransport)
        c.list(u"ListMAC"_s).setCurrentRow(row);

    if (!s.readerContext) {
        c.button(u"Command9"_s).setEnabled(false);
        c.button(u"peizhi"_s).setEnabled(true);
        c.button(u"peizhi"_s).setText(u"Connect"_s);
        m_form.winsock1.close();
        return;
    }

    const QListWidgetItem* item = listIp.item(row);
    if (!item)
        return;
    TcpLink& link = m_form.winsock1;
    m_form.winsockudp.close();
    link.close();
    link.setRemotePort(m_form.settings.readerPort);
    link.setRemoteHost(item->text());
    link.close();
    link.connectToRemote();
    c.button(u"Command16"_s).setEnabled(true);
    WindowRules::enableRelayButtons(c, true);
}

void UdpDiscovery::listMacSelected(int row) {
    Controls& c = m_form.controls;
    c.list(u"ListIP"_s).setCurrentRow(row);
    c.button(u"Command16"_s).setEnabled(true);
}

} // namespace rmt
