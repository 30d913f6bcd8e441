// The value encodings of the configuration items, from the plain values the
// window's inputs hold, and the refusal of a value no encoding covers.
#pragma once

#include "common/whole_number.h"
#include "config/codec_frame.h"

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

// The item as the window's labels and messages name it: "Local IP", "Subnet", "Port", ...
std::string itemName(ConfigItem item);

// The code the WorkMode item carries for an entry of the Mode list (00 for
// none), and the entry that sends a code (-1 for none: HTTP, unknown codes).
std::uint8_t workModeCode(int entry);
int workModeEntry(std::uint8_t code);

// The sentence a message box shows for the fault.
std::string describeFault(const InputFault& fault);

struct ItemEncoding {
    ConfigPayload payload; // empty when refused
    std::optional<InputFault> fault;
};

ItemEncoding encodeConfigItem(ConfigItem item, const ConfigInputs& inputs);

// The value rules, one input at a time.
// An address part: a decimal number, a fraction rounded half to even, 0 to 255.
std::optional<std::uint8_t> addressPart(std::string_view text);
// A port: portNumber of common/whole_number.h, whole and from 1 to 65535.
// An ID byte: one or two hexadecimal digits, either case, blanks around allowed.
std::optional<std::uint8_t> idByte(std::string_view text);

} // namespace rmt
