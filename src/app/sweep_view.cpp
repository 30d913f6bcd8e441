/*
 * Connects the sweep to the window: a click toggles the sweep, and its signals fill the address
 * lists, the status label and the button's caption. The sweep belongs to the form's engines, so
 * the form must outlive this object.
 */
#include "app/sweep_view.h"

#include "app/control_names.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {
const QString kWarning = u"warning"_s;
} // namespace

SweepView::SweepView(FormContext& form) : m_form(form), m_sweep(form.engines.sweep) {
    connect(&m_sweep, &AddressSweep::started, this, &SweepView::started);
    connect(&m_sweep, &AddressSweep::probing, this, &SweepView::probing);
    connect(&m_sweep, &AddressSweep::hostFound, this, &SweepView::hostFound);
    connect(&m_sweep, &AddressSweep::completed, this, &SweepView::completed);
    connect(&m_sweep, &AddressSweep::refused, this, &SweepView::refused);
}

void SweepView::scanClicked() {
    Controls& c = m_form.controls;
    // A problem leaves the captions and buttons untouched, since nothing has been changed yet.
    if (const QString problem = m_sweep.toggle(); !problem.isEmpty())
        return m_form.notices.message(problem, kWarning);
    // Read after toggle, so the caption names what the next click will do.
    c.button(control::Commands).setText(m_sweep.sweepToggle() ? u"STOP"_s : u"SCAN"_s);
    c.button(control::peizhi).setText(u"Connect"_s);
    c.button(control::peizhi).setEnabled(false);
    c.button(control::Command9).setEnabled(false);
    // Stays last: should search answer with refused at once, the "SCAN" set there must not be
    // overwritten by the caption above.
    m_sweep.search();
}

// Found hosts get an empty MAC row beside them, so both lists start empty.
void SweepView::started() {
    m_form.controls.list(control::ListIP).clear();
    m_form.controls.list(control::ListMAC).clear();
}

void SweepView::probing(const QString& address) {
    m_form.controls.label(control::SweepStatus).setText(u"IP LIST：Scaning..."_s + address);
}

// Both lists get their item at the same row, which is what pairs an address with its MAC.
void SweepView::hostFound(int row, const QString& address) {
    m_form.controls.list(control::ListIP).insertItem(row, address);
    m_form.controls.list(control::ListMAC).insertItem(row, QString());
}

void SweepView::completed() {
    m_form.controls.button(control::Commands).setText(u"SCAN"_s);
    m_form.notices.message(u"scan completed！"_s, kWarning);
    m_form.controls.label(control::SweepStatus).setText(u"IP list：scan completed"_s);
}

void SweepView::refused(const QString& problem) {
    m_form.controls.button(control::Commands).setText(u"SCAN"_s);
    m_form.notices.message(problem, kWarning);
}

} // namespace rmt
