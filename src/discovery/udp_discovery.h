// UDP broadcast discovery: "Search Device", "SCAN" (UDP), the datagram
// handler, the end of the discovery window and the device selection.
#pragma once

#include "app/form_context.h"
#include "discovery/address_sweep.h"

#include <QByteArray>
#include <QString>

namespace rmt {

class UdpDiscovery {
public:
    UdpDiscovery(FormContext& form, AddressSweep& sweep) : m_form(form), m_sweep(sweep) {}

    void searchDeviceClicked(); // Command16
    void scanClicked();         // Commands: common steps, then UDP branch or the sweep
    // Broadcasts the search request on the bound Winsockudp; false when it
    // could not be sent.
    bool udpsearch();
    void datagramArrived(const QByteArray& bytes, const QString& senderAddress);
    void discoveryWindowEnded(); // TimerUDP tick
    void socketError();          // Winsockudp error
    void listIpSelected(int row);
    void listMacSelected(int row);

private:
    bool bindSearchSocket();
    void openWindow();
    void abandonSearch();
    void reportBindFailure();
    void reportSendFailure();

    FormContext& m_form;
    AddressSweep& m_sweep;
};

} // namespace rmt
