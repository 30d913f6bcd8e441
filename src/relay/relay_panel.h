// The relay panel: the nineteen relay procedures B1..B19, their buttons and
// the decoding of the relay replies into captions and lamps.
#pragma once

#include "app/form_context.h"
#include "common/bytes.h"

#include <QString>

namespace rmt {

class RelayPanel {
public:
    // How long a relay command waits for its reply.
    static constexpr int kReplyWaitMs = 2000;

    explicit RelayPanel(FormContext& form) : m_form(form) {}

    // Click of C1..C8, R1..R8, Con, Coff or Cread.
    void buttonClicked(const QString& buttonName);
    // Procedure Bn (1..19); false when the frame could not be sent.
    bool runProcedure(int n);
    // A TimerAB tick under a relay code (1..19).
    void decodeReply(int code, Bytes reply);
    // A command went out and its reply has not been decoded yet.
    bool awaitingReply() const { return m_awaitingReply; }

private:
    FormContext& m_form;
    bool m_awaitingReply = false;
};

} // namespace rmt
