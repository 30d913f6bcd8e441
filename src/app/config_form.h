// The Device Setting inputs filled from a module's record, and the PC's own
// network for the preview's warnings.
#pragma once

#include "app/form1_controls.h"
#include "config/codec_fields.h"
#include "protocol/setting_checks.h"

#include <QStringList>
#include <optional>

namespace rmt {

// Sets the local IP, subnet, gateway, peer IP, port, mode and static or DHCP
// to what a record holds; a mode or assignment the record leaves unknown
// keeps its input as it is.
void fillDeviceSetting(Form1Controls& controls, const DeviceSettingValues& values);

// The PC's address from its dotted parts; nullopt when they are not one.
std::optional<PcNetwork> pcNetwork(const QStringList& localIpParts);

} // namespace rmt
