/*
 * Compares the choice kept in an ItemSet with the DHCP flag of a record and words the difference.
 */
#include "site/assign_check.h"

namespace rmt {

namespace {
std::string assignName(std::uint8_t dhcpFlag) {
    return dhcpFlag == 0   ? "static"
           : dhcpFlag == 1 ? "dhcp"
                           : "unknown " + std::to_string(dhcpFlag);
}
} // namespace

std::string assignMismatch(const ItemSet& set, const ConfigBlock& block) {
    const std::optional<bool> dhcp = set.dhcp();
    if (!dhcp)
        return {};
    const std::string written = *dhcp ? "dhcp" : "static";
    // A flag other than 0 or 1 equals neither word, so 2 after dhcp reads "written dhcp, read
    // unknown 2".
    const std::string read = assignName(block.dhcpFlag);
    if (written == read)
        return {};
    return std::string(kAssignName) + ": written " + written + ", read " + read;
}

} // namespace rmt
