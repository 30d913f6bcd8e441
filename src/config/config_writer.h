// The "Connect"/"CONFIG" button and the write sequence SENDW with its
// acknowledgements.
#pragma once

#include "app/form_context.h"
#include "common/bytes.h"

#include <QString>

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
    void prepareLink();
    void startSequence();
    // Ends the running sequence where it stands and tells the user why.
    void stopSequence(const QString& why);

    FormContext& m_form;
    // Where "Connect" last connected Winsock1, while the outcome is awaited.
    bool m_connectPending = false;
    QString m_connectHost;
    quint16 m_connectPort = 0;
};

} // namespace rmt
