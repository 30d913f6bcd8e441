// Any datagram taken as the answer to "Read Config", as the reply tick takes
// it: blank pairs trimmed at both ends, then shown as a record or as too short.
#include "fuzz_check.h"

#include "config/codec.h"

#include <algorithm>

namespace {

bool blankPairs(const std::uint8_t* from, const std::uint8_t* to) {
    for (; from < to; from += 2)
        if (from[0] != 0x20 || from[1] != 0x00)
            return false;
    return true;
}

// The frame's byte pairs are blank pairs, the reply, blank pairs, and the
// reply neither starts nor ends with a blank pair.
bool isTrimmed(const rmt::ByteFrame& reply, const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size - size % 2;
    if (reply.size() >= 2 &&
        (blankPairs(reply.data(), reply.data() + 2) ||
         blankPairs(reply.data() + reply.size() - 2, reply.data() + reply.size())))
        return false;
    for (const std::uint8_t* at = data; at + reply.size() <= end; at += 2) {
        if (std::equal(reply.begin(), reply.end(), at) && blankPairs(at + reply.size(), end))
            return true;
        if (!blankPairs(at, at + 2))
            return false;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0; // the tick reports a communication error and decodes nothing
    const rmt::ByteFrame reply = rmt::trimReply(rmt::Bytes(data, size));

    FUZZ_EXPECT(reply.size() % 2 == 0 && isTrimmed(reply, data, size));

    const auto block = rmt::decodeConfigBlock(reply);
    FUZZ_EXPECT(block.has_value() == (reply.size() >= rmt::kConfigBlockSize));
    const std::string text =
        block ? rmt::configDisplayText(*block) : rmt::shortRecordText(reply.size());
    FUZZ_EXPECT(rmt::fuzz::isUtf8(text));
    if (block) {
        FUZZ_EXPECT(text.ends_with("\r\n"));
        FUZZ_EXPECT(text.find("LocalIP:") != std::string::npos);
        FUZZ_EXPECT(block->userName.size() <= 16);
    }
    return 0;
}
