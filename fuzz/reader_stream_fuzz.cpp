// Any bytes on the reader link, cut into chunks of 1 to 32 bytes by a
// sequence that the first byte seeds. The stream stays within its bound;
// every card frame it gives is a card frame; and, expecting no reply, it
// gives the same cards however the bytes were cut.
#include "fuzz_check.h"

#include "reader/codec.h"
#include "session/reader_stream.h"

#include <vector>

namespace {

using rmt::ReaderFrame;
using rmt::ReaderStream;

// Feeds the bytes in chunks, draining the stream after each; the cards found.
std::vector<rmt::ByteFrame> cardsOf(rmt::Bytes bytes, std::uint8_t seed, bool replyExpected) {
    ReaderStream stream;
    std::vector<rmt::ByteFrame> cards;
    std::uint32_t state = seed;
    std::size_t fed = 0;
    while (fed < bytes.size()) {
        state = state * 1103515245u + 12345u;
        const std::size_t length =
            std::min<std::size_t>(bytes.size() - fed, (state >> 16) % 32 + 1);
        stream.append(bytes.subspan(fed, length));
        fed += length;
        FUZZ_EXPECT(stream.size() <= ReaderStream::kCapacity);
        if (state & 0x100)
            stream.requestSent();
        std::size_t given = 0;
        while (const auto frame = stream.next(replyExpected)) {
            given += frame->bytes.size();
            FUZZ_EXPECT(!frame->bytes.empty());
            if (frame->kind == ReaderFrame::Kind::Reply) {
                FUZZ_EXPECT(replyExpected);
                continue;
            }
            FUZZ_EXPECT(frame->bytes.size() == 12 || frame->bytes.size() == 14);
            FUZZ_EXPECT(rmt::cardFrameLengthAt(frame->bytes, 0) == frame->bytes.size());
            FUZZ_EXPECT(rmt::decodeCardFrame(frame->bytes).has_value());
            cards.push_back(frame->bytes);
        }
        FUZZ_EXPECT(given <= fed);
    }
    return cards;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > ReaderStream::kCapacity)
        return 0;
    const rmt::Bytes bytes(data + 1, size - 1);
    const std::vector<rmt::ByteFrame> whole = cardsOf(bytes, data[0], false);
    FUZZ_EXPECT(cardsOf(bytes, static_cast<std::uint8_t>(data[0] + 1), false) == whole);
    cardsOf(bytes, data[0], true);
    return 0;
}
