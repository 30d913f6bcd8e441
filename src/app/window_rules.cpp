#include "app/window_rules.h"

#include "app/control_names.h"
#include "app/window_texts.h"

namespace rmt {

using namespace Qt::StringLiterals;

void WindowRules::enableRelayButtons(Controls& controls, bool enabled) {
    for (int k = 0; k < 8; ++k) {
        controls.button(control::RelaySwitches[k]).setEnabled(enabled);
        controls.button(control::RelayReads[k]).setEnabled(enabled);
    }
    for (QStringView name : {control::Con, control::Coff, control::Cread})
        controls.button(name).setEnabled(enabled);
}

// The engines start at rest (no search, no sweep, no write, transport UDP,
// no reader link); this sets the controls to match.
void WindowRules::open(const QString& localAddress) {
    MainState& s = m_form.state;
    Controls& c = m_form.controls;

    c.option(control::Option1).setChecked(true);
    s.ipAssignMode = 0;
    c.check(control::Checkxin).setChecked(true);
    c.lamp(control::ids).setColor(Lamp::white());
    c.combo(control::BaudRate2).setCurrentIndex(2);
    c.combo(control::KANUM).setCurrentIndex(0);
    c.combo(control::workways).setCurrentIndex(0);
    modeChanged(0); // the Mode rule also holds for the selection made here
    c.button(control::Commands).setEnabled(false);
    for (QStringView name : control::DirectIp)
        c.text(name).setEnabled(false);
    c.frame(control::SweepFrame).setEnabled(false);
    setCaption(c.button(control::peizhi), "Connect");
    c.button(control::peizhi).setEnabled(false);
    c.button(control::Command9).setEnabled(false);
    enableRelayButtons(c, false);
    c.statusBox(control::txtReceive).setText(localAddress);
    s.localIpParts = localAddress.split(u'.');
    m_form.session().winsock1.close();
}

void WindowRules::close() {
    setCaption(m_form.controls.button(control::peizhi), "Connect");
    m_form.engines.shutDown();
}

void WindowRules::directIpClicked() {
    Controls& c = m_form.controls;
    const bool ticked = c.check(control::Check2).isChecked();
    // The box means what it shows: unticked, "SCAN" broadcasts and
    // configuration goes by broadcast again, and a running sweep ends.
    m_form.session().transport = ticked ? Transport::Tcp : Transport::Udp;
    if (!ticked)
        m_form.engines.sweep.stop();
    for (QStringView name : control::DirectIp)
        c.text(name).setEnabled(ticked);
    c.frame(control::SweepFrame).setEnabled(ticked);
    c.button(control::Command16).setEnabled(true);
    c.button(control::Command9).setEnabled(false);
}

void WindowRules::enableOperateClicked() {
    Controls& c = m_form.controls;
    c.button(control::Commands).setEnabled(c.check(control::Check3).isChecked());
}

void WindowRules::staticIpSelected() { m_form.state.ipAssignMode = 0; }

void WindowRules::dhcpSelected() { m_form.state.ipAssignMode = 1; }

void WindowRules::modeChanged(int index) {
    if (index != 0 && index != 1)
        return; // the UDP modes leave the Peer IP boxes as they are
    for (QStringView name : control::PeerIp)
        m_form.controls.text(name).setEnabled(index == 1);
}

void WindowRules::cardTypeChanged(int) {}

void WindowRules::readerHelpChosen() { m_form.notices.showModal(m_readerHelp); }

void WindowRules::devicesCleared(Controls& controls) {
    controls.list(control::ListIP).clear();
    controls.list(control::ListMAC).clear();
    controls.button(control::peizhi).setEnabled(false);
    controls.button(control::Command9).setEnabled(false);
}

} // namespace rmt
