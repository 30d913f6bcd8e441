#include "config/codec_values.h"

#include "protocol/work_modes.h"

namespace rmt {

namespace {

constexpr std::uint8_t kUnused = 0xFF;

std::string modeName(std::uint8_t code) {
    if (const WorkMode* mode = workModeOfCode(code))
        return std::string(mode->name);
    return "unknown mode " + hexByte(code);
}

std::string flagName(std::uint8_t flag) {
    return flag == 0 ? "off" : flag == 1 ? "on" : "unknown state " + hexByte(flag);
}

ConfigPayload shortForm(ConfigItem item, std::array<std::uint8_t, 4> value) {
    return {commandByte(item), value[0], value[1], value[2], value[3]};
}

ConfigPayload codeForm(ConfigItem item, std::uint8_t code) {
    return shortForm(item, {code, kUnused, kUnused, kUnused});
}

} // namespace

std::string payloadValueText(Bytes payload) {
    if (payload.size() < kShortPayloadSize)
        return {};
    const Bytes value = payload.subspan(1);
    switch (ConfigItem(payload[0])) {
    case ConfigItem::LocalIp:
    case ConfigItem::PeerIp:
    case ConfigItem::Gateway:
    case ConfigItem::SubnetMask:
        return dottedAddress({value[0], value[1], value[2], value[3]});
    case ConfigItem::Port:
        return std::to_string(value[0] | value[1] << 8);
    case ConfigItem::WorkMode:
        return modeName(value[0]);
    case ConfigItem::BaudRate:
        return "code " + hexByte(value[0]);
    case ConfigItem::Pppoe:
    case ConfigItem::KeepAlive:
        return flagName(value[0]);
    case ConfigItem::IdConfig:
        return payload.size() < kLongPayloadSize ? std::string() : hexGroups(value.first(5));
    case ConfigItem::ReadConfig:
    case ConfigItem::Save:
        break;
    }
    return {};
}

std::optional<ConfigPayload> recordedPayload(ConfigItem item, const ConfigBlock& record) {
    switch (item) {
    case ConfigItem::LocalIp:
        return shortForm(item, record.localIp);
    case ConfigItem::PeerIp:
        return shortForm(item, record.remoteIp);
    case ConfigItem::Gateway:
        return shortForm(item, record.gateway);
    case ConfigItem::SubnetMask:
        return shortForm(item, record.subnetMask);
    case ConfigItem::Port:
        return shortForm(item, {std::uint8_t(record.portNumber & 0xFF),
                                std::uint8_t(record.portNumber >> 8), kUnused, kUnused});
    case ConfigItem::WorkMode:
        // The record numbers the modes with the same codes the item sends.
        return codeForm(item, record.workMode);
    case ConfigItem::Pppoe:
        return codeForm(item, record.pppoeFlag);
    case ConfigItem::BaudRate:
    case ConfigItem::KeepAlive:
    case ConfigItem::IdConfig:
    case ConfigItem::ReadConfig:
    case ConfigItem::Save:
        break;
    }
    return std::nullopt;
}

} // namespace rmt
