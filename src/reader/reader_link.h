// The reader connection on Winsock1: its four events, the device-ID and
// buzzer requests, and the TimerAB reply tick.
#pragma once

#include "app/form_context.h"
#include "common/bytes.h"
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
    // Shows the number of a card frame and answers it; false when the chunk
    // is not a card frame.
    bool showCard(Bytes reply);
    void showDeviceId(Bytes reply);

    FormContext& m_form;
    RelayPanel& m_relays;
};

} // namespace rmt
