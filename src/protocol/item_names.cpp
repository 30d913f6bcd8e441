#include "protocol/item_names.h"

#include <algorithm>
#include <array>

namespace rmt {

namespace {

struct ItemNames {
    ConfigItem item;
    std::string_view name;     // the window's
    std::string_view codeName; // the log's
};

constexpr std::array<ItemNames, 12> kNames{{
    {ConfigItem::LocalIp, "Local IP", "LocalIp"},
    {ConfigItem::PeerIp, "Peer IP", "PeerIp"},
    {ConfigItem::Gateway, "Gateway", "Gateway"},
    {ConfigItem::WorkMode, "Mode", "WorkMode"},
    {ConfigItem::Port, "Port", "Port"},
    {ConfigItem::BaudRate, "Baud rate", "BaudRate"},
    {ConfigItem::SubnetMask, "Subnet", "SubnetMask"},
    {ConfigItem::ReadConfig, "Read Config", "ReadConfig"},
    {ConfigItem::Pppoe, "PPPoE", "Pppoe"},
    {ConfigItem::KeepAlive, "Keep alive", "KeepAlive"},
    {ConfigItem::IdConfig, "ID CONFIG", "IdConfig"},
    {ConfigItem::Save, "Save", "Save"},
}};

const ItemNames* namesOf(std::uint8_t command) {
    const auto at = std::find_if(kNames.begin(), kNames.end(), [command](const ItemNames& names) {
        return commandByte(names.item) == command;
    });
    return at == kNames.end() ? nullptr : &*at;
}

} // namespace

std::string itemName(ConfigItem item) {
    const ItemNames* names = namesOf(commandByte(item));
    return names ? std::string(names->name) : std::string();
}

std::string_view itemCodeName(std::uint8_t command) {
    const ItemNames* names = namesOf(command);
    return names ? names->codeName : std::string_view();
}

} // namespace rmt
