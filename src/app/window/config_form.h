// The Device Setting inputs filled from a module's record, held still while a
// write runs, and the PC's own network for the preview's warnings.
#pragma once

#include "app/widgets/form1_controls.h"
#include "config/codec_fields.h"
#include "protocol/setting_checks.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace rmt {

// Sets the local IP, subnet, gateway, peer IP, port, mode and static or DHCP
// to what a record holds; a mode or assignment the record leaves unknown
// keeps its input as it is.
void fillDeviceSetting(Form1Controls& controls, const DeviceSettingValues& values);

// The inputs a write was planned from (Device Setting, ID CONFIG, CARD TYPE)
// and the two device lists, disabled while the write runs so that what the
// window shows is what goes out; release() gives each its own state back.
class WriteInputsLock {
public:
    void hold(Form1Controls& controls);
    void release();

private:
    std::vector<std::pair<QWidget*, bool>> m_held; // each widget, enabled before
};

// The PC's address from its dotted parts; nullopt when they are not one.
std::optional<PcNetwork> pcNetwork(const QStringList& localIpParts);

} // namespace rmt
