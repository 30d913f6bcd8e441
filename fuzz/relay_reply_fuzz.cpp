// Any chunk taken as the reply to a relay command. The first byte picks the
// command code, the second the eight captions before the reply (bit k-1 set:
// relay k reads "关闭"; 0xFF in the third byte: relay 1 has a caption that is
// neither); the rest is the reply.
#include "fuzz_check.h"

#include "relay/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int code = data[0] % 24; // 1..19 and some of the codes no relay command leaves
    std::array<std::string, 8> captions;
    for (std::size_t k = 0; k < captions.size(); ++k)
        captions[k] = (data[1] >> k) & 1 ? rmt::kCaptionClose : rmt::kCaptionOpen;
    if (data[2] == 0xFF)
        captions[0] = "?";
    const rmt::Bytes reply(data + 3, size - 3);

    const rmt::RelayPanelChange change = rmt::decodeRelayReply(code, reply, captions);
    if (code < 1 || code > 19) {
        FUZZ_EXPECT(change == rmt::RelayPanelChange{});
        return 0;
    }
    for (const auto& caption : change.captions)
        FUZZ_EXPECT(!caption || *caption == rmt::kCaptionOpen || *caption == rmt::kCaptionClose);
    // The two bars follow only the all-open and all-closed commands.
    if (code != 9 && code != 10)
        FUZZ_EXPECT(!change.lamps[8] && !change.lamps[9]);
    // A read shows a state only from a reply of exactly one byte pair.
    if (code >= 11 && rmt::pairCount(reply) != 1)
        for (const auto& caption : change.captions)
            FUZZ_EXPECT(!caption);
    return 0;
}
