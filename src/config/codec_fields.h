// The "Device Setting" values a module's configuration record holds, in the
// form the window's inputs take them, so that a read fills the form.
#pragma once

#include "config/codec_block.h"

#include <array>
#include <string>

namespace rmt {

// Static IP (Option1) or DHCP (Option2); Unknown when the record's flag is in
// an error state, so that neither option is chosen for the user.
enum class AddressAssignment { StaticIp, Dhcp, Unknown };

struct DeviceSettingValues {
    std::array<std::string, 4> localIp;
    std::array<std::string, 4> subnetMask;
    std::array<std::string, 4> gateway;
    std::array<std::string, 4> peerIp;
    std::string port;
    int workMode = -1; // the Mode entry; -1 when none sends the record's mode (HTTP, unknown)
    AddressAssignment assignment = AddressAssignment::Unknown;
    bool operator==(const DeviceSettingValues&) const = default;
};

DeviceSettingValues deviceSettingFromRecord(const ConfigBlock& record);

} // namespace rmt
