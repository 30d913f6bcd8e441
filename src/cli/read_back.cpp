/*
 * Compares what was written to a module with the configuration block read back from it, item by
 * item and as text. checkReadBack() pairs the sent value, decoded from the item's own encoding,
 * with the block's value; mismatchReason() joins the pairs that differ into one line.
 */
#include "cli/read_back.h"

#include "cli/records.h"

namespace rmt {

namespace {

std::string dotted(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." +
           std::to_string(d);
}

std::string dotted(const std::array<std::uint8_t, 4>& parts) {
    return dotted(parts[0], parts[1], parts[2], parts[3]);
}

// The value as sent, from the payload the item encodes to.
std::string sentValue(ConfigItem item, const ConfigPayload& payload) {
    // The value starts at index 1 of the payload in each case, so index 0 is not read.
    switch (item) {
    case ConfigItem::Port:
        // The low byte comes first: 8080 is sent as 144 and 31, and 144 + 256 * 31 = 8080.
        return std::to_string(payload[1] + 256 * payload[2]);
    case ConfigItem::WorkMode:
        return workModeName(payload[1]);
    default:
        // Other items are taken as four address bytes. An item with a different layout needs its
        // own case here once recordValue() gives a value for it.
        return dotted(payload[1], payload[2], payload[3], payload[4]);
    }
}

std::optional<std::string> recordValue(ConfigItem item, const ConfigBlock& block) {
    switch (item) {
    case ConfigItem::LocalIp:
        return dotted(block.localIp);
    case ConfigItem::PeerIp:
        return dotted(block.remoteIp);
    case ConfigItem::Gateway:
        return dotted(block.gateway);
    case ConfigItem::SubnetMask:
        return dotted(block.subnetMask);
    case ConfigItem::Port:
        return std::to_string(block.portNumber);
    case ConfigItem::WorkMode:
        return workModeName(block.workMode);
    default:
        // Tells checkReadBack() to leave the item out, so it counts neither as a match nor as a
        // difference.
        return std::nullopt;
    }
}

std::string assignName(std::uint8_t dhcpFlag) {
    // A flag other than 0 or 1 becomes a word that the written side does not use.
    return dhcpFlag == 0 ? "static" : dhcpFlag == 1 ? "dhcp" : "error";
}

} // namespace

std::vector<ItemCheck> checkReadBack(const ItemSet& set, const ConfigBlock& block) {
    std::vector<ItemCheck> checks;
    for (ConfigItem item : set.items) {
        const auto readBack = recordValue(item, block);
        if (!readBack)
            continue;
        const ItemEncoding encoding = encodeConfigItem(item, set.inputs);
        checks.push_back(
            {std::string(optionName(item)), sentValue(item, encoding.payload), *readBack});
    }
    // Tests whether the setting was given at all, not its value: a given false is still checked,
    // as "static".
    if (set.dhcp)
        checks.push_back(
            {std::string(kAssignName), *set.dhcp ? "dhcp" : "static", assignName(block.dhcpFlag)});
    return checks;
}

// Empty when all checks match, so callers can take an empty text as agreement.
std::string mismatchReason(const std::vector<ItemCheck>& checks) {
    std::string reason;
    for (const ItemCheck& check : checks)
        if (!check.matches())
            reason += (reason.empty() ? "" : "; ") + check.name + ": wrote " + check.written +
                      ", read back " + check.readBack;
    return reason;
}

} // namespace rmt
