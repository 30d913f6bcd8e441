#include "app/window_rules.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {
const QString kDirectIpBoxes[] = {u"Textdip1"_s, u"Textdip2"_s, u"Textdip3"_s, u"Textdip4"_s};
const QString kPeerIpBoxes[] = {u"FIP1"_s, u"FIP2"_s, u"FIP3"_s, u"FIP4"_s};
} // namespace

void WindowRules::enableRelayButtons(Controls& controls, bool enabled) {
    for (int k = 1; k <= 8; ++k) {
        controls.button(u"C%1"_s.arg(k)).setEnabled(enabled);
        controls.button(u"R%1"_s.arg(k)).setEnabled(enabled);
    }
    for (const QString& name : {u"Con"_s, u"Coff"_s, u"Cread"_s})
        controls.button(name).setEnabled(enabled);
}

// The engines start at rest (no search, no sweep, no write, transport UDP,
// no reader link); this sets the controls to match.
void WindowRules::open(const QString& localAddress) {
    MainState& s = m_form.state;
    Controls& c = m_form.controls;

    c.option(u"Option1"_s).setChecked(true);
    s.ipAssignMode = 0;
    c.check(u"Checkxin"_s).setChecked(true);
    c.lamp(u"ids"_s).setColor(Lamp::white());
    c.combo(u"BaudRate2"_s).setCurrentIndex(2);
    c.combo(u"KANUM"_s).setCurrentIndex(0);
    c.combo(u"workways"_s).setCurrentIndex(0);
    modeChanged(0); // the Mode rule also holds for the selection made here
    c.button(u"Commands"_s).setEnabled(false);
    for (const QString& name : kDirectIpBoxes)
        c.text(name).setEnabled(false);
    c.button(u"peizhi"_s).setText(u"Connect"_s);
    c.button(u"peizhi"_s).setEnabled(false);
    c.button(u"Command9"_s).setEnabled(false);
    enableRelayButtons(c, false);
    c.statusBox(u"txtReceive"_s).setText(localAddress);
    s.localIpParts = localAddress.split(u'.');
    m_form.session().winsock1.close();
}

void WindowRules::close() {
    m_form.controls.button(u"peizhi"_s).setText(u"Connect"_s);
    m_form.engines.shutDown();
}

void WindowRules::directIpClicked() {
    Controls& c = m_form.controls;
    const bool ticked = c.check(u"Check2"_s).isChecked();
    if (ticked)
        m_form.session().transport = Transport::Tcp;
    for (const QString& name : kDirectIpBoxes)
        c.text(name).setEnabled(ticked);
    c.button(u"Command16"_s).setEnabled(true);
    c.button(u"Command9"_s).setEnabled(false);
}

void WindowRules::enableOperateClicked() {
    Controls& c = m_form.controls;
    c.button(u"Commands"_s).setEnabled(c.check(u"Check3"_s).isChecked());
}

void WindowRules::staticIpSelected() { m_form.state.ipAssignMode = 0; }

void WindowRules::dhcpSelected() { m_form.state.ipAssignMode = 1; }

void WindowRules::modeChanged(int index) {
    if (index != 0 && index != 1)
        return; // the UDP modes leave the Peer IP boxes as they are
    for (const QString& name : kPeerIpBoxes)
        m_form.controls.text(name).setEnabled(index == 1);
}

void WindowRules::cardTypeChanged(int) {}

void WindowRules::readerHelpChosen() { m_form.notices.showModal(m_readerHelp); }

} // namespace rmt
