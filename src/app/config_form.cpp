#include "app/config_form.h"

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

std::optional<PcNetwork> pcNetwork(const QStringList& localIpParts) {
    if (localIpParts.size() != 4)
        return std::nullopt;
    PcNetwork pc;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int part = localIpParts[i].toInt(&ok);
        if (!ok || part < 0 || part > 255)
            return std::nullopt;
        pc.address[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(part);
    }
    return pc;
}

} // namespace rmt
