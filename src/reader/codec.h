// The reader's own frames on its TCP connection: the device-ID request and
// reply, the card frame and the buzzer request that answers it.
#pragma once

#include "common/bytes.h"

#include <optional>
#include <string>

namespace rmt {

ByteFrame deviceIdRequest(); // 01 FF FF FF
ByteFrame buzzerRequest();   // 00 01 FF FF

// The device ID of a reply of exactly three byte pairs, bytes 1 to 5 as
// "01-0A-FF-10-05"; empty for a reply of any other length.
std::string decodeDeviceId(Bytes reply);

// The card number (UTF-8) of a card frame, or nothing when the chunk is not
// one. Up to six byte pairs the frame is short (8 characters, markers
// 0D 0A 03 at 9..11); from seven pairs on it is long (10 characters, markers
// at 11..13). The bytes between the first byte and the end mark are the
// number, decoded as ANSI text.
std::optional<std::string> decodeCardFrame(Bytes reply);

} // namespace rmt
