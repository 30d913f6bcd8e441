#include "config/config_writer.h"

#include "config/codec.h"
#include "config/config_link.h"

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

const QString kConnect = u"Connect"_s;
const QString kConfig = u"CONFIG"_s;
const QString kWarning = u"warning"_s;

std::string textOf(QLineEdit& box) {
    return box.text().toStdString();
}

std::array<std::string, 4> addressTexts(Controls& c, const QString& family) {
    std::array<std::string, 4> parts;
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] = textOf(c.text(family + QString::number(i + 1)));
    return parts;
}

// The inputs as they stand now: every item reads them when it is built.
ConfigInputs gatherInputs(Controls& c) {
    ConfigInputs in;
    in.localIp = addressTexts(c, u"IP"_s);
    in.subnetMask = addressTexts(c, u"SM"_s);
    in.gateway = addressTexts(c, u"GW"_s);
    in.peerIp = addressTexts(c, u"FIP"_s);
    in.port = c.combo(u"port"_s).currentText().toStdString();
    in.workMode = c.combo(u"workways"_s).currentIndex();
    in.baudRate = c.combo(u"BaudRate2"_s).currentIndex();
    in.baudRateText = c.combo(u"BaudRate2"_s).currentText().toStdString();
    in.keepAlive = c.check(u"Checkxin"_s).checkState() != Qt::Unchecked;
    for (std::size_t i = 0; i < in.id.size(); ++i)
        in.id[i] = textOf(c.text(u"TextID%1"_s.arg(i + 1)));
    return in;
}

QString faultText(const InputFault& fault) {
    return QString::fromStdString(describeFault(fault));
}

QString targetFaultText(TargetStatus status, const QStringList& macParts) {
    if (status == TargetStatus::NoDevice)
        return u"No device is selected: the configuration goes to the module selected in the "
               u"device list."_s;
    return faultText({"Device MAC", macParts.join(u'-').toStdString(),
                      "six groups of two upper-case hexadecimal digits joined by \"-\""});
}

QString sendFaultText(SendStatus status) {
    if (status == SendStatus::NotConnected)
        return u"There is no open connection to the module: click \"Connect\" and wait until the "
               u"button reads \"CONFIG\"."_s;
    return u"The configuration item could not be sent; the write is stopped."_s;
}

} // namespace

void ConfigWriter::peizhiClicked() {
    MainState& s = m_form.state;
    s.configStep = m_form.controls.check(u"CheckIDC"_s).checkState() != Qt::Unchecked ? 15 : 14;
    s.linkMode = 0;
    if (m_form.controls.button(u"peizhi"_s).text() == kConnect)
        prepareLink();
    else
        startSequence();
}

void ConfigWriter::prepareLink() {
    Controls& c = m_form.controls;
    if (m_form.state.transport == 2) {
        const QListWidgetItem* ip = c.list(u"ListIP"_s).item(chosenRow(c.list(u"ListIP"_s)));
        if (!ip)
            return m_form.notices.message(targetFaultText(TargetStatus::NoDevice, {}), kWarning);
        m_form.timerout.setInterval(1000);
        m_form.timerout.start();
        TcpLink& link = m_form.winsock1;
        link.setRemoteHost(ip->text());
        if (link.remotePort() == 0) // no reader selection has set one yet
            link.setRemotePort(m_form.settings.readerPort);
        link.close();
        m_connectPending = true;
        m_connectHost = link.remoteHost();
        m_connectPort = link.remotePort();
        link.connectToRemote();
        return;
    }
    m_form.winsockudp.setRemoteHost(m_form.settings.broadcastAddress);
    c.button(u"peizhi"_s).setText(kConfig);
    c.button(u"Command9"_s).setEnabled(true);
}

void ConfigWriter::startSequence() {
    MainState& s = m_form.state;
    Controls& c = m_form.controls;
    // An acknowledgement must never be taken for a configuration record.
    s.expectDataReply = false;
    c.combo(u"BaudRate2"_s).setCurrentIndex(c.combo(u"KANUM"_s).currentIndex() == 0 ? 2 : 5);

    if (const auto fault = checkSequenceInputs(gatherInputs(c), s.configStep == 15))
        return stopSequence(faultText(*fault));
    SENDW();
}

void ConfigWriter::stopSequence(const QString& why) {
    m_form.timerIP.stop();
    m_form.notices.message(why, kWarning);
}

void ConfigWriter::SENDW() {
    MainState& s = m_form.state;
    const TargetStatus target = rebuildMacParts(m_form);
    switch (s.configStep) {
    case 13:
        s.configStep = 11;
        return SENDW();
    case 3:
    case 2:
        s.configStep = static_cast<std::int16_t>(s.configStep - 1);
        return SENDW();
    default:
        break;
    }
    const auto step = writeStep(s.configStep);
    if (!step) {
        // No step has this number: the sequence is over, or was never started.
        s.configStep = static_cast<std::int16_t>(s.configStep - 1);
        return;
    }
    if (s.transport != 2 && target != TargetStatus::Ready)
        return stopSequence(targetFaultText(target, s.macParts));
    const ItemEncoding item = encodeConfigItem(step->item, gatherInputs(m_form.controls));
    if (item.fault)
        return stopSequence(faultText(*item.fault));
    if (const SendStatus sent = sendConfigPayload(m_form, item.payload); sent != SendStatus::Sent)
        return stopSequence(sendFaultText(sent));
    restartTimer(m_form.timerIP, step->replyWaitMs);
    s.configStep = static_cast<std::int16_t>(s.configStep - 1);
}

void ConfigWriter::acknowledge(Bytes reply) {
    const auto sent = writeStep(m_form.state.configStep + 1);
    if (!sent || !matchAcknowledgement(reply, commandByte(sent->item)))
        return; // no step awaits this reply, or it is not the awaited one: the sequence rests
    const std::string text = acknowledgementText(sent->item, gatherInputs(m_form.controls));
    m_form.controls.statusBox(u"txtReceive"_s).setText(QString::fromStdString(text));
    SENDW();
}

void ConfigWriter::linkConnected() {
    if (!m_connectPending)
        return;
    m_connectPending = false;
    const TcpLink& link = m_form.winsock1;
    if (link.remoteHost() != m_connectHost || link.remotePort() != m_connectPort)
        return; // another opener has led the link elsewhere since
    m_form.timerout.stop();
    m_form.controls.button(u"peizhi"_s).setText(kConfig);
}

void ConfigWriter::linkFailed() {
    m_connectPending = false;
}

} // namespace rmt
