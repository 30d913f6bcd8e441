// Any chunk taken as the reply to a relay command. The first byte picks the
// command code, the second the eight states before the reply (bit k-1 set:
// relay k is open); the third is spare; the rest is the reply.
#include "fuzz_check.h"

#include "relay/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int code = data[0] % 24; // 1..19 and some of the codes no relay command leaves
    rmt::RelayStates before{};
    for (std::size_t k = 0; k < before.size(); ++k)
        before[k] = (data[1] >> k) & 1;
    const rmt::Bytes reply(data + 3, size - 3);

    const rmt::RelayPanelChange change = rmt::decodeRelayReply(code, reply, before);
    if (code < 1 || code > 19) {
        FUZZ_EXPECT(change == rmt::RelayPanelChange{});
        return 0;
    }
    // A state shown comes with its lamp: red for open, grey for closed.
    for (std::size_t k = 0; k < change.open.size(); ++k)
        if (change.open[k])
            FUZZ_EXPECT(change.lamps[k] ==
                        (*change.open[k] ? rmt::LampColour::Red : rmt::LampColour::Grey));
    // The two bars follow only the all-open and all-closed commands.
    if (code != 9 && code != 10)
        FUZZ_EXPECT(!change.lamps[8] && !change.lamps[9]);
    // A read shows a state only from a reply of exactly one byte pair.
    if (code >= 11 && rmt::pairCount(reply) != 1)
        for (const auto& open : change.open)
            FUZZ_EXPECT(!open);
    return 0;
}
