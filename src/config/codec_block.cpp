#include "config/codec_block.h"

#include "protocol/module_values.h"
#include "protocol/work_modes.h"

#include <algorithm>

namespace rmt {

namespace {

constexpr std::size_t kWorkMode = 0;
constexpr std::size_t kPort = 8;
constexpr std::size_t kLocalIp = 40;
constexpr std::size_t kRemoteIp = 44;
constexpr std::size_t kGateway = 48;
constexpr std::size_t kSubnetMask = 52;
constexpr std::size_t kMacTail = 56;
constexpr std::size_t kPasswordLength = 60;
constexpr std::size_t kUserNameLength = 78;
constexpr std::size_t kUserName = 79;
constexpr std::size_t kPppoe = 252;
constexpr std::size_t kDhcp = 254;

std::array<std::uint8_t, 4> quad(Bytes reply, std::size_t at) {
    return {reply[at], reply[at + 1], reply[at + 2], reply[at + 3]};
}

const char* flagWord(std::uint8_t flag) {
    return flag == 0 ? "Disable" : flag == 1 ? "Enable" : "Error";
}

} // namespace

std::optional<ConfigBlock> decodeConfigBlock(Bytes reply) {
    if (reply.size() < kConfigBlockSize)
        return std::nullopt;
    ConfigBlock block;
    block.workMode = reply[kWorkMode];
    block.portNumber = static_cast<std::uint16_t>(reply[kPort] | reply[kPort + 1] << 8);
    block.localIp = quad(reply, kLocalIp);
    block.remoteIp = quad(reply, kRemoteIp);
    block.gateway = quad(reply, kGateway);
    block.subnetMask = quad(reply, kSubnetMask);
    block.macTail = quad(reply, kMacTail);
    block.passwordLength = reply[kPasswordLength];
    block.userNameLength = reply[kUserNameLength];
    if (recordTextIsSet(block.userNameLength)) {
        const auto name = reply.subspan(kUserName, block.userNameLength);
        block.userName.assign(name.begin(), name.end());
    }
    block.pppoeFlag = reply[kPppoe];
    block.dhcpFlag = reply[kDhcp];
    return block;
}

std::string configDisplayText(const ConfigBlock& block) {
    std::string text;
    auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    if (const WorkMode* mode = workModeOfCode(block.workMode)) {
        line(std::string(mode->recordLine));
        if (mode->entry >= 0) // the HTTP mode line comes without a port
            line("Port Number:" + std::to_string(block.portNumber));
    }
    line("LocalIP:" + dottedAddress(block.localIp));
    line("Remote IP:" + dottedAddress(block.remoteIp));
    line("Gateway:" + dottedAddress(block.gateway));
    line("Subnet:" + dottedAddress(block.subnetMask));
    if (recordTextIsSet(block.userNameLength))
        line(std::string(kUserNameHead) + ansiToUtf8(block.userName));
    if (passwordIsSet(block.passwordLength))
        line("密码:******"); // the same mask whatever the length, so it tells nothing
    line("MAC: " + recordMacText(block));
    line(std::string("DHCP ") + flagWord(block.dhcpFlag));
    line(std::string("PPP0E ") + flagWord(block.pppoeFlag));
    return text;
}

std::string shortRecordText(std::size_t replyLength) {
    return "The reply is too short to be a configuration record: " + std::to_string(replyLength) +
           " bytes, a record has " + std::to_string(kConfigBlockSize) + ".";
}

std::string recordMacText(const ConfigBlock& block) {
    return std::string(kMacPrefixText) + hexGroups(block.macTail);
}

bool recordCarriesMac(const ConfigBlock& block, const std::array<std::uint8_t, 5>& deviceAddress) {
    return std::equal(block.macTail.begin(), block.macTail.end(), deviceAddress.begin() + 1);
}

} // namespace rmt
