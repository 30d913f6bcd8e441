#include "config/codec_fields.h"

#include "config/codec_items.h"

namespace rmt {

namespace {

std::array<std::string, 4> partTexts(const std::array<std::uint8_t, 4>& address) {
    return {std::to_string(address[0]), std::to_string(address[1]), std::to_string(address[2]),
            std::to_string(address[3])};
}

AddressAssignment assignmentOf(std::uint8_t dhcpFlag) {
    switch (dhcpFlag) {
    case 0:
        return AddressAssignment::StaticIp;
    case 1:
        return AddressAssignment::Dhcp;
    default:
        return AddressAssignment::Unknown;
    }
}

} // namespace

DeviceSettingValues deviceSettingFromRecord(const ConfigBlock& record) {
    DeviceSettingValues values;
    values.localIp = partTexts(record.localIp);
    values.subnetMask = partTexts(record.subnetMask);
    values.gateway = partTexts(record.gateway);
    values.peerIp = partTexts(record.remoteIp);
    values.port = std::to_string(record.portNumber);
    values.workMode = workModeEntry(record.workMode);
    values.assignment = assignmentOf(record.dhcpFlag);
    return values;
}

} // namespace rmt
