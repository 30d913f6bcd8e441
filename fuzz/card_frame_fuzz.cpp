// Any chunk taken as a card frame: the markers decide, the number is at most
// 8 (short) or 10 (long) characters of well-formed text.
#include "fuzz_check.h"

#include "reader/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rmt::Bytes chunk(data, size);
    const auto number = rmt::decodeCardFrame(chunk);
    const bool longForm = rmt::pairCount(chunk) >= 7;
    const std::size_t markerAt = longForm ? 11 : 9;
    const bool marked = size >= markerAt + 3 && data[markerAt] == 0x0D &&
                        data[markerAt + 1] == 0x0A && data[markerAt + 2] == 0x03;
    FUZZ_EXPECT(number.has_value() == marked);
    if (!number)
        return 0;
    FUZZ_EXPECT(rmt::fuzz::isUtf8(*number));
    FUZZ_EXPECT(rmt::fuzz::utf8Length(*number) <= (longForm ? 10u : 8u));
    return 0;
}
