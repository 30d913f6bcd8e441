// The configuration record a module returns to the read request, and the
// lines of text that show it.
#pragma once

#include "common/bytes.h"
#include "protocol/address_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rmt {

// The record reaches up to offset 254, the DHCP flag.
inline constexpr std::size_t kConfigBlockSize = 255;

struct ConfigBlock {
    std::uint8_t workMode = 0; // a code of protocol/work_modes.h
    std::uint16_t portNumber = 0;
    std::array<std::uint8_t, 4> localIp{};
    std::array<std::uint8_t, 4> remoteIp{};
    std::array<std::uint8_t, 4> gateway{};
    std::array<std::uint8_t, 4> subnetMask{};
    std::array<std::uint8_t, 4> macTail{}; // MAC bytes 3 to 6; the first two: kMacPrefixText
    // Only whether there is a password: its bytes are never read out of the reply.
    std::uint8_t passwordLength = 0;
    std::uint8_t userNameLength = 0;
    ByteFrame userName; // its first userNameLength bytes when that is 1 to 16, else empty
    std::uint8_t pppoeFlag = 0;
    std::uint8_t dhcpFlag = 0;
};

// The module's MacText as the record tells it: kMacPrefixText and the record's four bytes.
std::string recordMacText(const ConfigBlock& block);
// The record is that of the module with this device address (MAC bytes 2 to 6).
bool recordCarriesMac(const ConfigBlock& block, const std::array<std::uint8_t, 5>& deviceAddress);

// nullopt when the reply is shorter than the record.
std::optional<ConfigBlock> decodeConfigBlock(Bytes reply);

// The record as UTF-8 lines, each ending in CR LF.
std::string configDisplayText(const ConfigBlock& block);
// What the line of the user name begins with; the name follows as the module holds it.
inline constexpr std::string_view kUserNameHead = "用户名:";

// The line shown instead when a reply is too short to be a record.
std::string shortRecordText(std::size_t replyLength);

} // namespace rmt
