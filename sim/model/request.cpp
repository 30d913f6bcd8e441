#include "model/request.h"

#include <array>
#include <utility>

namespace rmt::sim {

namespace {

constexpr std::array<std::pair<Request, std::string_view>, 19> kNames{{
    {Request::Discovery, "discovery"},
    {Request::LocalIp, "local-ip"},
    {Request::PeerIp, "peer-ip"},
    {Request::Gateway, "gateway"},
    {Request::WorkMode, "work-mode"},
    {Request::Port, "port"},
    {Request::BaudRate, "baud-rate"},
    {Request::SubnetMask, "subnet-mask"},
    {Request::ReadConfig, "read-config"},
    {Request::Pppoe, "pppoe"},
    {Request::KeepAlive, "keep-alive"},
    {Request::IdConfig, "id-config"},
    {Request::Save, "save"},
    {Request::DeviceId, "device-id"},
    {Request::Buzzer, "buzzer"},
    {Request::RelaySet, "relay-set"},
    {Request::RelayRead, "relay-read"},
    {Request::Config, "config"},
    {Request::Any, "any"},
}};

constexpr std::array<std::pair<std::string_view, Request>, 4> kItemNames{{
    {"ip", Request::LocalIp},
    {"mode", Request::WorkMode},
    {"mask", Request::SubnetMask},
    {"id", Request::IdConfig},
}};

constexpr std::array<std::pair<std::uint8_t, Request>, 12> kConfigItems{{
    {0x01, Request::LocalIp},
    {0x02, Request::PeerIp},
    {0x03, Request::Gateway},
    {0x04, Request::WorkMode},
    {0x05, Request::Port},
    {0x06, Request::BaudRate},
    {0x07, Request::SubnetMask},
    {0x0A, Request::ReadConfig},
    {0x0C, Request::Pppoe},
    {0x11, Request::KeepAlive},
    {0x12, Request::IdConfig},
    {0xFF, Request::Save},
}};

} // namespace

std::string_view requestName(Request request) {
    for (const auto& [value, name] : kNames)
        if (value == request)
            return name;
    return "?";
}

std::optional<Request> requestFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (known == name)
            return value;
    // The names reader-module-cli gives the same items.
    for (const auto& [alias, value] : kItemNames)
        if (alias == name)
            return value;
    return std::nullopt;
}

std::optional<Request> configItem(std::uint8_t command) {
    for (const auto& [code, item] : kConfigItems)
        if (code == command)
            return item;
    return std::nullopt;
}

bool isConfigurationItem(Request request) {
    if (request == Request::ReadConfig || request == Request::Save)
        return false;
    for (const auto& [code, item] : kConfigItems)
        if (item == request)
            return true;
    return false;
}

bool isConfigWrite(Request request) { return isConfigurationItem(request) || request == Request::Save; }

bool isConfigRequest(Request request) { return isConfigWrite(request) || request == Request::ReadConfig; }

bool isAcknowledged(Request request) {
    return request != Request::Discovery && request != Request::ReadConfig && request != Request::DeviceId
        && request != Request::Buzzer && request != Request::RelayRead;
}

std::size_t configPayloadLength(std::uint8_t command) { return command == 0x12 ? 17 : 5; }

} // namespace rmt::sim
