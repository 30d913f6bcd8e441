// The "Connect"/"CONFIG" button and the write sequence SENDW with its
// acknowledgements.
#pragma once

#include "app/form_context.h"
#include "common/bytes.h"

namespace rmt {

class ConfigWriter {
public:
    explicit ConfigWriter(FormContext& form) : m_form(form) {}

    void peizhiClicked();
    void SENDW();
    // The TimerIP tick's acknowledgement branch, with the trimmed reply.
    void acknowledge(Bytes reply);
    // Winsock1 connected / failed, whoever opened it.
    void linkConnected();
    void linkFailed();

private:
    FormContext& m_form;
};

} // namespace rmt
