#include "app/window/config_form.h"

namespace rmt {

namespace {

void fill(const std::array<QLineEdit*, 4>& boxes, const std::array<std::string, 4>& parts) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(QString::fromStdString(parts[i]));
}

} // namespace

void fillDeviceSetting(Form1Controls& c, const DeviceSettingValues& values) {
    fill(c.LocalIp, values.localIp);
    fill(c.SubnetMask, values.subnetMask);
    fill(c.Gateway, values.gateway);
    fill(c.PeerIp, values.peerIp);
    c.port->setEditText(QString::fromStdString(values.port));
    if (values.workMode >= 0)
        c.workways->setCurrentIndex(values.workMode);
    if (values.assignment == AddressAssignment::StaticIp)
        c.Option1->setChecked(true);
    else if (values.assignment == AddressAssignment::Dhcp)
        c.Option2->setChecked(true);
}

void WriteInputsLock::hold(Form1Controls& c) {
    release();
    std::vector<QWidget*> widgets{c.KANUM,   c.CheckIDC, c.port,      c.workways, c.Checkxin,
                                  c.Option1, c.Option2,  c.BaudRate2, c.ListIP,   c.ListMAC};
    for (const auto* boxes : {&c.LocalIp, &c.SubnetMask, &c.Gateway, &c.PeerIp})
        widgets.insert(widgets.end(), boxes->begin(), boxes->end());
    widgets.insert(widgets.end(), c.IdBytes.begin(), c.IdBytes.end());
    for (QWidget* widget : widgets) {
        // Its own state, not its parent's: a greyed group stays greyed after.
        m_held.emplace_back(widget, !widget->testAttribute(Qt::WA_ForceDisabled));
        widget->setEnabled(false);
    }
}

void WriteInputsLock::release() {
    for (const auto& [widget, enabled] : m_held)
        widget->setEnabled(enabled);
    m_held.clear();
}

std::optional<PcNetwork> pcNetwork(const QStringList& localIpParts) {
    if (localIpParts.size() != 4)
        return std::nullopt;
    const auto address = ipv4QuadOf(localIpParts.join(u'.').toStdString());
    if (!address)
        return std::nullopt;
    return PcNetwork{*address, std::nullopt};
}

} // namespace rmt
