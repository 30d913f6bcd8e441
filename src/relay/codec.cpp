#include "relay/codec.h"

#include <algorithm>

namespace rmt {

namespace {

using F = RelayCommandFrame;

// The value byte of a set command.
constexpr std::uint8_t kOpen = 0x01;
constexpr std::uint8_t kClose = 0x00;

constexpr RelayCommandFrame switchRelay(std::uint8_t index) {
    return {index, F::kSet, kClose};
}
constexpr RelayCommandFrame kReadAll{F::kAllRelays, F::kRead, 0xFF};

// Codes 9 and 10 (all open, all closed) lie between the switch codes and the
// read codes; the reply decoding switches on exactly these values.
constexpr std::array<RelayProcedure, 19> kRelayProcedures{{
    {"B1", 1, 1, switchRelay(0), true},
    {"B2", 2, 2, switchRelay(1), true},
    {"B3", 3, 3, switchRelay(2), true},
    {"B4", 4, 4, switchRelay(3), true},
    {"B5", 5, 5, switchRelay(4), true},
    {"B6", 6, 6, switchRelay(5), true},
    {"B7", 7, 7, switchRelay(6), true},
    {"B8", 8, 8, switchRelay(7), true},
    {"B9", 11, 0, kReadAll, true},
    {"B10", 12, 0, kReadAll, true},
    {"B11", 13, 0, kReadAll, true},
    {"B12", 14, 0, kReadAll, true},
    {"B13", 15, 0, kReadAll, true},
    {"B14", 16, 0, kReadAll, true},
    {"B15", 17, 0, kReadAll, true},
    {"B16", 18, 0, kReadAll, true},
    {"B17", 9, 0, {F::kAllRelays, F::kSet, kOpen}, false},
    {"B18", 10, 0, {F::kAllRelays, F::kSet, kClose}, false},
    {"B19", 19, 0, kReadAll, true},
}};

constexpr int kRelays = 8;

} // namespace

ByteFrame RelayCommandFrame::bytes() const {
    return {kRelayFrameLead[0], kRelayFrameLead[1], target, action, value,
            kRelayFrameTail[0], kRelayFrameTail[1]};
}

const RelayProcedure& relayProcedure(int n) {
    return kRelayProcedures.at(static_cast<std::size_t>(n - 1));
}

RelayCommandFrame relayCommandFrame(int n, bool opens) {
    const RelayProcedure& procedure = relayProcedure(n);
    RelayCommandFrame frame = procedure.frame;
    if (procedure.switchedRelay != 0)
        frame.value = opens ? kOpen : kClose;
    return frame;
}

bool isRelayAck(Bytes reply) {
    return reply.size() >= kRelayAck.size() &&
           std::equal(kRelayAck.begin(), kRelayAck.end(), reply.begin());
}

std::optional<std::uint8_t> relayStatusMask(Bytes reply) {
    if (pairCount(reply) != 1)
        return std::nullopt;
    return reply[0];
}

RelayPanelChange decodeRelayReply(int code, Bytes reply, bool switchOpens) {
    RelayPanelChange change;
    auto show = [&change](int relay, bool open) {
        change.relays[relay - 1] = open ? RelayState::Open : RelayState::Closed;
    };
    auto unconfirmed = [&change](int relay) {
        change.relays[relay - 1] = RelayState::NoValidAnswer;
    };
    auto each = [](auto&& f) {
        for (int relay = 1; relay <= kRelays; ++relay)
            f(relay);
    };

    if (code >= 1 && code <= 8) {
        const int relay = code;
        if (!isRelayAck(reply))
            unconfirmed(relay);
        else
            show(relay, switchOpens);
    } else if (code == 9 || code == 10) {
        const bool open = code == 9;
        if (isRelayAck(reply)) {
            each([&](int relay) { show(relay, open); });
            change.allOpened = open ? BarState::Lit : BarState::Neutral;
            change.allClosed = open ? BarState::Neutral : BarState::Lit;
        } else {
            each(unconfirmed);
        }
    } else if (code >= 11 && code <= 19) {
        const std::optional<std::uint8_t> mask = relayStatusMask(reply);
        auto read = [&](int relay) {
            if (mask)
                show(relay, (*mask >> (relay - 1)) & 1);
            else
                unconfirmed(relay);
        };
        if (code == 19)
            each(read);
        else
            read(code - 10);
    }
    return change;
}

} // namespace rmt
