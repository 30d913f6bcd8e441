// The TCP address sweep of the "direct ip" mode: one connect attempt per host
// number of a /24 network, driven by Timerout.
#pragma once

#include "app/form_context.h"

#include <QString>

namespace rmt {

class AddressSweep {
public:
    explicit AddressSweep(FormContext& form) : m_form(form) {}

    void scanClicked(); // "SCAN"/"STOP" with transport 2, after the common steps
    void search();      // one step: probe the next host or complete
    void timeoutTick(); // Timerout: next probe, or the time-out of a "Connect"
    // Outcome of the probe in flight; the sweep moves on from the next tick.
    void probeConnected();
    void probeFailed();

private:
    void probe(const QString& network, int hostTimeMs);
    void complete();
    void reset();
    void moveOn();

    FormContext& m_form;
};

} // namespace rmt
