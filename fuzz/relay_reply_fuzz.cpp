// Any chunk taken as the reply to a relay command. The first byte picks the
// command code, the second the eight positions before the reply (bit k-1
// set: relay k is open), so that a switch of relay k goes the other way; the
// third is spare; the rest is the reply.
#include "fuzz_check.h"

#include "relay/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int code = data[0] % 24; // 1..19 and some of the codes no relay command leaves
    const bool switchOpens = code >= 1 && code <= 8 && !((data[1] >> (code - 1)) & 1);
    const rmt::Bytes reply(data + 3, size - 3);

    const rmt::RelayPanelChange change = rmt::decodeRelayReply(code, reply, switchOpens);
    if (code < 1 || code > 19) {
        FUZZ_EXPECT(change == rmt::RelayPanelChange{});
        return 0;
    }
    // A reply never makes a relay unknown.
    for (const auto& state : change.relays)
        FUZZ_EXPECT(state != rmt::RelayState::Unknown);
    // A confirmed switch leaves its relay where it was sent.
    if (code <= 8 && change.relays[std::size_t(code - 1)] != rmt::RelayState::NoValidAnswer)
        FUZZ_EXPECT(change.relays[std::size_t(code - 1)] ==
                    (switchOpens ? rmt::RelayState::Open : rmt::RelayState::Closed));
    // The two bars follow only the all-open and all-closed commands.
    if (code != 9 && code != 10)
        FUZZ_EXPECT(!change.allOpened && !change.allClosed);
    // A read shows a position only from a reply of exactly one byte pair.
    if (code >= 11 && rmt::pairCount(reply) != 1)
        for (const auto& state : change.relays)
            FUZZ_EXPECT(!state || state == rmt::RelayState::NoValidAnswer);
    return 0;
}
