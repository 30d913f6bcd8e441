// The kinds of request a module answers, their names on the command line and
// the command bytes of the configuration items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rmt::sim {

enum class Request {
    Discovery,
    LocalIp,
    PeerIp,
    Gateway,
    WorkMode,
    Port,
    BaudRate,
    SubnetMask,
    ReadConfig,
    Pppoe,
    KeepAlive,
    IdConfig,
    Save,
    DeviceId,
    Buzzer,
    RelaySet,  // also a relay frame that is not well formed: it is answered like a set
    RelayRead,
    Config,    // in a fault: every configuration item, save and read-config
    Any,       // in a fault: every request
};

std::string_view requestName(Request request);
std::optional<Request> requestFromName(std::string_view name);

// The configuration item a command byte names, if any.
std::optional<Request> configItem(std::uint8_t command);

// Answered with an acknowledgement (a code byte, then 01): the configuration
// items, save and relay sets. Any and Config count as acknowledged.
bool isAcknowledged(Request request);
// An item that the write sequence sets: the addresses, mode, port, baud
// rate, PPPoE, keep-alive and ID CONFIG.
bool isConfigurationItem(Request request);

// A write of the configuration dialogue: an item or save, each acknowledged
// by its command byte and 01.
bool isConfigWrite(Request request);
// A request of the configuration dialogue: an item, save or read-config.
// These are what the group Config stands for in a fault.
bool isConfigRequest(Request request);

// Payload length with the command byte: 17 for the ID item, 5 for the others.
std::size_t configPayloadLength(std::uint8_t command);

} // namespace rmt::sim
