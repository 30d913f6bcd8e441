// The relay frames on the reader connection: the seven-byte command of each
// relay procedure B1..B19, and what a reply changes on the relay panel.
#pragma once

#include "common/bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rmt {

// Each relay is open (true) or closed (false); the window shows the state as
// its button's caption, the command line as "on" or "off".
using RelayStates = std::array<bool, 8>; // relays 1..8

// A command frame begins and ends with these marks.
inline constexpr std::array<std::uint8_t, 2> kRelayFrameLead{0x55, 0xAA};
inline constexpr std::array<std::uint8_t, 2> kRelayFrameTail{0xAA, 0x55};
// The module carried out a set command.
inline constexpr std::array<std::uint8_t, 2> kRelayAck{0x01, 0x01};

struct RelayCommandFrame {
    static constexpr std::uint8_t kAllRelays = 0xFF;
    static constexpr std::uint8_t kSet = 0x00;
    static constexpr std::uint8_t kRead = 0x01;

    std::uint8_t target; // relay index 00..07 (relay 1..8), or kAllRelays
    std::uint8_t action; // kSet or kRead
    std::uint8_t value;  // set: 01 open, 00 close; read: FF

    ByteFrame bytes() const; // 55 AA target action value AA 55
    bool operator==(const RelayCommandFrame&) const = default;
};

struct RelayProcedure {
    std::string_view name;   // "B1" .. "B19"
    std::int16_t code;       // left in lastCommand; the reply is decoded by it
    int switchedRelay;       // 1..8 for B1..B8, whose value byte follows that relay's state
    RelayCommandFrame frame; // the value of a switched relay is chosen by relayCommandFrame
    bool resetsBars;         // LED9 and LED10 go black before the send
};

// Procedure Bn, n in 1..19.
const RelayProcedure& relayProcedure(int n);

// The frame Bn sends. `relayOpen` is the state of its switched relay: a
// closed relay is opened (value 01), an open one closed (00).
RelayCommandFrame relayCommandFrame(int n, bool relayOpen);

// A set command was carried out: kRelayAck in the first two bytes.
bool isRelayAck(Bytes reply);
// The state mask of a status reply (bit k-1 set: relay k open), present only
// when the reply is exactly one byte pair long.
std::optional<std::uint8_t> relayStatusMask(Bytes reply);

enum class LampColour { White, Red, Grey, Yellow, Black };

// What a relay reply changes on the panel; an empty entry stays as it is.
struct RelayPanelChange {
    std::array<std::optional<bool>, 8> open;            // the state of relays 1..8 (C1..C8)
    std::array<std::optional<LampColour>, 10> lamps;    // LED1..LED10
    bool operator==(const RelayPanelChange&) const = default;
};

// The reply to the relay command coded `code` (1..19). The new state of a
// switched relay follows from its state before the reply, not from the reply.
RelayPanelChange decodeRelayReply(int code, Bytes reply, const RelayStates& before);

} // namespace rmt
