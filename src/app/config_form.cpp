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
    const auto address = ipv4QuadOf(localIpParts.join(u'.').toStdString());
    if (!address)
        return std::nullopt;
    return PcNetwork{*address, std::nullopt};
}

} // namespace rmt
