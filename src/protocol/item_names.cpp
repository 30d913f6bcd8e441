#include "protocol/item_names.h"

namespace rmt {

std::string itemName(ConfigItem item) {
    switch (item) {
    case ConfigItem::LocalIp:
        return "Local IP";
    case ConfigItem::PeerIp:
        return "Peer IP";
    case ConfigItem::Gateway:
        return "Gateway";
    case ConfigItem::WorkMode:
        return "Mode";
    case ConfigItem::Port:
        return "Port";
    case ConfigItem::BaudRate:
        return "Baud rate";
    case ConfigItem::SubnetMask:
        return "Subnet";
    case ConfigItem::ReadConfig:
        return "Read Config";
    case ConfigItem::Pppoe:
        return "PPPoE";
    case ConfigItem::KeepAlive:
        return "Keep alive";
    case ConfigItem::IdConfig:
        return "ID CONFIG";
    case ConfigItem::Save:
        return "Save";
    }
    return {};
}

std::string_view itemCodeName(std::uint8_t command) {
    switch (static_cast<ConfigItem>(command)) {
    case ConfigItem::LocalIp:
        return "LocalIp";
    case ConfigItem::PeerIp:
        return "PeerIp";
    case ConfigItem::Gateway:
        return "Gateway";
    case ConfigItem::WorkMode:
        return "WorkMode";
    case ConfigItem::Port:
        return "Port";
    case ConfigItem::BaudRate:
        return "BaudRate";
    case ConfigItem::SubnetMask:
        return "SubnetMask";
    case ConfigItem::ReadConfig:
        return "ReadConfig";
    case ConfigItem::Pppoe:
        return "Pppoe";
    case ConfigItem::KeepAlive:
        return "KeepAlive";
    case ConfigItem::IdConfig:
        return "IdConfig";
    case ConfigItem::Save:
        return "Save";
    }
    return {};
}

} // namespace rmt
