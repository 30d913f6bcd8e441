// The configuration items, their payloads, the UDP frame that addresses one
// module by its MAC, the acknowledgement test and the trimming of replies.
#pragma once

#include "common/bytes.h"
#include "protocol/item_names.h"
#include "protocol/packed_mac.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rmt {

// Command byte and value: 5 bytes, or 17 for IdConfig. Unused value bytes are FF.
using ConfigPayload = ByteFrame;
inline constexpr std::size_t kShortPayloadSize = 5;
inline constexpr std::size_t kLongPayloadSize = 17;

// 01, the device address, the payload: 11 or 23 bytes. UDP only; over TCP the
// payload goes bare, the connection already leads to one module.
using AddressedFrame = ByteFrame;

// MAC bytes 2 to 6; the modules are addressed without the first one.
using DeviceAddress = std::array<std::uint8_t, 5>;

// The address of the module whose MacText this is; nullopt unless the text is
// six groups of two upper-case hexadecimal digits joined by "-".
std::optional<DeviceAddress> deviceAddressOf(std::string_view macText);
DeviceAddress deviceAddressOf(const PackedMac& mac);

AddressedFrame wrapAddressedFrame(Bytes payload, const DeviceAddress& target);

// The module acknowledges each item with its command byte and 01.
bool matchAcknowledgement(Bytes reply, std::uint8_t command);
// It refuses an item with its command byte and 00.
bool matchRefusal(Bytes reply, std::uint8_t command);

// The reply inside a received frame: byte pairs 20 00 (a blank in 16-bit
// little-endian units) are stripped at both ends and a final odd byte dropped.
ByteFrame trimReply(Bytes frame);

} // namespace rmt
