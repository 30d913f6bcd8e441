// The value encodings of the configuration items, from the plain values the
// window's inputs hold, and the refusal of a value no encoding covers.
#pragma once

#include "config/codec_frame.h"
#include "protocol/address_text.h"
#include "protocol/item_names.h"
#include "protocol/setting_checks.h"
#include "protocol/work_modes.h"

#include <array>
#include <optional>
#include <string>

namespace rmt {

// Static IP (Option1) or DHCP (Option2); Unknown when a module's record has
// its flag in an error state, so that neither option is chosen for the user.
enum class AddressAssignment { StaticIp, Dhcp, Unknown };

// What the "Device Setting" inputs hold, as text and entry index (-1 when
// none is selected): what a read of a module's record fills in.
struct DeviceSettingValues {
    std::array<std::string, 4> localIp;
    std::array<std::string, 4> subnetMask;
    std::array<std::string, 4> gateway;
    std::array<std::string, 4> peerIp;
    std::string port;
    int workMode = -1; // -1 also when no entry sends a record's mode (HTTP, unknown)
    AddressAssignment assignment = AddressAssignment::Unknown;
    bool operator==(const DeviceSettingValues&) const = default;
};

// What the whole form holds: the "Device Setting" inputs, the serial
// parameters and the "ID CONFIG" bytes.
struct ConfigInputs : DeviceSettingValues {
    int baudRate = -1;
    std::string baudRateText;
    bool keepAlive = false;
    std::array<std::string, 5> id;
    bool operator==(const ConfigInputs&) const = default;
};

// An input that cannot be encoded: which one, what it holds, what it takes.
struct InputFault {
    std::string field;
    std::string text;
    std::string accepts;
    bool operator==(const InputFault&) const = default;
};

// The sentence a message box shows for the fault.
std::string describeFault(const InputFault& fault);

struct ItemEncoding {
    ConfigPayload payload; // empty when refused
    std::optional<InputFault> fault;
};

ItemEncoding encodeConfigItem(ConfigItem item, const ConfigInputs& inputs);

// The value rules, one input at a time, are those of protocol/: an address
// part (addressPart), a port (portNumber), an ID byte (idByte); a mask and
// the local IP as a whole are checked by protocol/setting_checks.h.

} // namespace rmt
