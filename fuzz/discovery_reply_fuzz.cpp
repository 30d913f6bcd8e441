// Any datagram that reaches the PC's port during a discovery: only 8 or 9
// bytes give a MAC, and then bytes 7, 2..6 in that order.
#include "fuzz_check.h"

#include "discovery/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rmt::Bytes datagram(data, size);
    const auto mac = rmt::discoveryReplyMac(datagram);
    FUZZ_EXPECT(mac.has_value() == (size == 8 || size == 9));
    if (!mac)
        return 0;
    FUZZ_EXPECT(mac->size() == 17);
    constexpr std::size_t kOrder[] = {7, 2, 3, 4, 5, 6};
    for (std::size_t group = 0; group < 6; ++group) {
        FUZZ_EXPECT(mac->substr(group * 3, 2) == rmt::hexByte(data[kOrder[group]]));
        FUZZ_EXPECT(group == 5 || (*mac)[group * 3 + 2] == '-');
    }
    return 0;
}
