// The relay frames on the reader connection: the seven-byte command of each
// relay procedure B1..B19, and what a reply changes on the relay panel.
#pragma once

#include "common/bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rmt {

// The last known position of each relay, open (true) or closed (false); the
// window shows it as its button's caption, the command line as "on" or "off".
using RelayPositions = std::array<bool, 8>; // relays 1..8

// What is known of a relay. NoValidAnswer: its last command was not confirmed,
// or a read of it was answered with the wrong length. Unknown: nothing has
// been told of it yet, or the reader link went since.
enum class RelayState { Unknown, Open, Closed, NoValidAnswer };

// The bars that tell all relays opened and all relays closed: lit after the
// module confirmed that command, neutral otherwise.
enum class BarState { Neutral, Lit };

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
    int switchedRelay;       // 1..8 for B1..B8, which switch that relay open or closed
    RelayCommandFrame frame; // the value of a switched relay is chosen by relayCommandFrame
    bool resetsBars;         // both bars go neutral before the send
};

// Procedure Bn, n in 1..19.
const RelayProcedure& relayProcedure(int n);

// The frame Bn sends. `opens` tells B1..B8 which way to switch their relay:
// open (value 01) or closed (00); the other procedures have one frame each.
RelayCommandFrame relayCommandFrame(int n, bool opens);

// A set command was carried out: kRelayAck in the first two bytes.
bool isRelayAck(Bytes reply);
// The state mask of a status reply (bit k-1 set: relay k open), present only
// when the reply is exactly one byte pair long.
std::optional<std::uint8_t> relayStatusMask(Bytes reply);

// What a relay reply changes on the panel; an empty entry stays as it is. A
// reply never makes a relay unknown.
struct RelayPanelChange {
    std::array<std::optional<RelayState>, 8> relays; // relays 1..8
    std::optional<BarState> allOpened;
    std::optional<BarState> allClosed;
    bool operator==(const RelayPanelChange&) const = default;
};

// The reply to the relay command coded `code` (1..19). A confirmed switch
// (codes 1..8) leaves its relay where the command sent it: open when
// `switchOpens`, else closed.
RelayPanelChange decodeRelayReply(int code, Bytes reply, bool switchOpens);

} // namespace rmt
