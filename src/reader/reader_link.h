// The reader connection on Winsock1: its four events, the device-ID and
// buzzer requests, and the TimerAB reply tick.
#pragma once

#include "app/form_context.h"
#include "relay/relay_panel.h"

#include <QString>

namespace rmt {

class ReaderLink {
public:
    ReaderLink(FormContext& form, RelayPanel& relays) : m_form(form), m_relays(relays) {}

    void connected();
    void dataArrived();
    void closedByPeer();
    void socketError(const QString& message);

    bool readid(); // false when the request could not be sent
    bool buzzer();

    void replyTick(); // TimerAB

private:
    FormContext& m_form;
    RelayPanel& m_relays;
};

} // namespace rmt
