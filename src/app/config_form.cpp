#include "app/config_form.h"

#include "app/control_names.h"

namespace rmt {

namespace {

void fill(Controls& c, const std::array<QStringView, 4>& boxes,
          const std::array<std::string, 4>& parts) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        c.text(boxes[i]).setText(QString::fromStdString(parts[i]));
}

} // namespace

void fillDeviceSetting(Controls& c, const DeviceSettingValues& values) {
    fill(c, control::LocalIp, values.localIp);
    fill(c, control::SubnetMask, values.subnetMask);
    fill(c, control::Gateway, values.gateway);
    fill(c, control::PeerIp, values.peerIp);
    c.combo(control::port).setEditText(QString::fromStdString(values.port));
    if (values.workMode >= 0)
        c.combo(control::workways).setCurrentIndex(values.workMode);
    if (values.assignment == AddressAssignment::StaticIp)
        c.option(control::Option1).setChecked(true);
    else if (values.assignment == AddressAssignment::Dhcp)
        c.option(control::Option2).setChecked(true);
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
