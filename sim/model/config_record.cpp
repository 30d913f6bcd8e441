#include "model/config_record.h"

#include <algorithm>
#include <string>

namespace rmt::sim {

namespace {

void put(ByteFrame& record, std::size_t offset, const Ipv4& address) {
    std::copy(address.begin(), address.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

// A length byte, then up to 16 bytes of text.
void putText(ByteFrame& record, std::size_t offset, const std::string& text) {
    const std::size_t length = std::min<std::size_t>(text.size(), 16);
    record[offset] = static_cast<std::uint8_t>(length);
    std::copy_n(text.begin(), length, record.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

} // namespace

ByteFrame configRecord(const ModuleConfig& config, const ModuleIdentity& identity) {
    ByteFrame record(kConfigRecordSize, 0x00);
    record[0] = config.workMode;
    record[8] = static_cast<std::uint8_t>(config.port & 0xFF);
    record[9] = static_cast<std::uint8_t>(config.port >> 8);
    put(record, 40, config.localIp);
    put(record, 44, config.remoteIp);
    put(record, 48, config.gateway);
    put(record, 52, config.subnetMask);
    std::copy(identity.mac.begin() + 2, identity.mac.end(), record.begin() + 56);
    putText(record, 60, config.password);
    putText(record, 78, config.userName);
    record[252] = config.pppoe;
    record[254] = config.dhcp;
    return record;
}

} // namespace rmt::sim
