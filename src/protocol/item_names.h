// The configuration items, each defined here once: the command byte that
// names it, the name the window's labels, messages and preview give it
// ("Local IP"), and the name the traffic log gives its command byte
// ("LocalIp").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rmt {

// The command byte that names an item.
enum class ConfigItem : std::uint8_t {
    LocalIp = 0x01,
    PeerIp = 0x02,
    Gateway = 0x03,
    WorkMode = 0x04,
    Port = 0x05,
    BaudRate = 0x06,
    SubnetMask = 0x07,
    ReadConfig = 0x0A,
    Pppoe = 0x0C,
    KeepAlive = 0x11,
    IdConfig = 0x12,
    Save = 0xFF,
};

constexpr std::uint8_t commandByte(ConfigItem item) {
    return static_cast<std::uint8_t>(item);
}

// The item as the window's labels and messages name it: "Local IP", "Subnet", "Port", ...
std::string itemName(ConfigItem item);

// The item as the log names a command byte: "LocalIp", "SubnetMask", ...;
// empty for a byte that names no item.
std::string_view itemCodeName(std::uint8_t command);

} // namespace rmt
