#include "app/window/window_rules.h"

#include "app/widgets/window_texts.h"

namespace rmt {

using namespace Qt::StringLiterals;

void WindowRules::enableRelayButtons(Form1Controls& controls, bool enabled) {
    for (int k = 0; k < 8; ++k) {
        controls.RelaySwitches[k]->setEnabled(enabled);
        controls.RelayReads[k]->setEnabled(enabled);
    }
    for (QPushButton* button : {controls.Con, controls.Coff, controls.Cread})
        button->setEnabled(enabled);
}

// The engines start at rest (no search, no sweep, no write, transport UDP,
// no reader link); this sets the controls to match.
void WindowRules::open(const QString& localAddress) {
    Form1Controls& c = m_form.controls;

    c.Option1->setChecked(true);
    c.Checkxin->setChecked(true);
    c.ids->setState(LampState::White);
    c.BaudRate2->setCurrentIndex(2);
    c.KANUM->setCurrentIndex(0);
    c.workways->setCurrentIndex(0);
    modeChanged(0); // the Mode rule also holds for the selection made here
    c.Commands->setEnabled(false);
    for (QLineEdit* box : c.DirectIp)
        box->setEnabled(false);
    c.SweepFrame->setEnabled(false);
    setCaption(*c.peizhi, "Connect");
    c.peizhi->setEnabled(false);
    c.Command9->setEnabled(false);
    enableRelayButtons(c, false);
    c.txtReceive->setText(localAddress);
    m_form.state.localIpParts = localAddress.split(u'.');
    m_form.engines.closeReader(ReaderLinkState::Why::ClosedHere);
}

void WindowRules::close() {
    setCaption(*m_form.controls.peizhi, "Connect");
    m_form.engines.shutDown();
}

void WindowRules::directIpClicked() {
    Form1Controls& c = m_form.controls;
    const bool ticked = c.Check2->isChecked();
    // The box means what it shows: unticked, "SCAN" broadcasts and
    // configuration goes by broadcast again, and a running sweep ends.
    m_form.engines.setTransport(ticked ? Transport::Tcp : Transport::Udp);
    if (!ticked)
        m_form.engines.stopSweep();
    for (QLineEdit* box : c.DirectIp)
        box->setEnabled(ticked);
    c.SweepFrame->setEnabled(ticked);
    c.Command16->setEnabled(true);
    c.Command9->setEnabled(false);
}

void WindowRules::enableOperateClicked() {
    Form1Controls& c = m_form.controls;
    c.Commands->setEnabled(c.Check3->isChecked());
}

void WindowRules::modeChanged(int index) {
    if (index != 0 && index != 1)
        return; // the UDP modes leave the Peer IP boxes as they are
    for (QLineEdit* box : m_form.controls.PeerIp)
        box->setEnabled(index == 1);
}

void WindowRules::cardTypeChanged(int) {}

void WindowRules::readerHelpChosen() {
    m_form.notices.showModal(m_readerHelp);
}

void WindowRules::devicesCleared(Form1Controls& controls) {
    controls.ListIP->clear();
    controls.ListMAC->clear();
    controls.peizhi->setEnabled(false);
    controls.Command9->setEnabled(false);
}

} // namespace rmt
