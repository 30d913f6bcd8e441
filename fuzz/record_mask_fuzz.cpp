// A configuration record with a known password on a TCP connection: bytes
// before the read request, card frames and blank pairs between the request
// and the record, bytes after it, all cut into chunks at random. The masked
// chunks hold the mask at each of the password's places and every other
// byte unchanged; where the configuration exchange, reading the chunks as
// it reads the link, finds the record, it finds the mask in place of the
// password. The same record in one datagram is masked alike.
#include "fuzz_check.h"

#include "config/codec.h"
#include "log/record_mask.h"
#include "reader/codec.h"
#include "session/reader_stream.h"

#include <algorithm>
#include <vector>

namespace {

using rmt::ByteFrame;

constexpr std::size_t kPasswordAt = 61;
constexpr std::size_t kPasswordField = 16;

// The fuzzer's bytes, taken from the front; zeros once they run out.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
};

ByteFrame cardFrame(Input& in) {
    const bool longForm = in.byte() & 1;
    ByteFrame frame{0x02};
    for (int i = 0; i < (longForm ? 10 : 8); ++i)
        frame.push_back(static_cast<std::uint8_t>('0' + in.byte() % 10));
    frame.insert(frame.end(), {0x0D, 0x0A, 0x03});
    return frame;
}

// A record whose start is plain: no blank pair at its head and no card end
// mark in it, so that neither the exchange nor the mask takes any of it out.
ByteFrame record(Input& in) {
    ByteFrame bytes(rmt::RecordStreamMask::kRecordOnWire);
    for (std::uint8_t& b : bytes)
        b = in.byte();
    const std::size_t length = 1 + in.byte() % kPasswordField;
    bytes[kPasswordAt - 1] = static_cast<std::uint8_t>(length);
    if (bytes[0] == 0x20 && bytes[1] == 0x00)
        bytes[0] = 0x01;
    for (std::size_t i = 0; i + 2 < bytes.size(); ++i)
        if (bytes[i] == 0x0D && bytes[i + 1] == 0x0A && bytes[i + 2] == 0x03)
            bytes[i + 2] = 0x04;
    return bytes;
}

std::vector<ByteFrame> cut(const ByteFrame& stream, Input& in) {
    std::vector<ByteFrame> chunks;
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t length = std::min<std::size_t>(stream.size() - at, 1 + in.byte() % 64);
        chunks.emplace_back(stream.begin() + at, stream.begin() + at + length);
        at += length;
    }
    return chunks;
}

// The start of a card frame cut at the end of the bytes before the request,
// which the exchange and the mask both go on with.
ByteFrame cardStartOf(const ByteFrame& before) {
    rmt::ReaderStream stream;
    stream.append(before);
    return stream.takeCardStart();
}

// The reply as the configuration exchange reads it from the chunks after
// its request: cards taken out, the rest joined, blank pairs trimmed.
ByteFrame replyRead(const ByteFrame& cardStart, const std::vector<ByteFrame>& chunks) {
    rmt::ReaderStream stream;
    stream.append(cardStart);
    stream.requestSent();
    ByteFrame reply;
    for (const ByteFrame& chunk : chunks) {
        stream.append(chunk);
        while (const auto frame = stream.next(rmt::ReaderStream::Awaiting::ConfigAnswer))
            if (frame->kind != rmt::ReaderFrame::Kind::Card || !rmt::decodeCardFrame(frame->bytes))
                reply.insert(reply.end(), frame->bytes.begin(), frame->bytes.end());
    }
    return rmt::trimReply(reply);
}

bool masked(rmt::Bytes bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](std::uint8_t b) { return b == rmt::kPasswordMask; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    ByteFrame before(in.byte() % 64);
    for (std::uint8_t& b : before)
        b = in.byte();
    ByteFrame stream;
    for (int items = in.byte() % 6; items > 0; --items) {
        const ByteFrame lead = in.byte() & 1 ? cardFrame(in) : ByteFrame{0x20, 0x00};
        stream.insert(stream.end(), lead.begin(), lead.end());
    }
    const std::size_t recordAt = stream.size();
    const ByteFrame planted = record(in);
    stream.insert(stream.end(), planted.begin(), planted.end());
    const ByteFrame after(in.data, in.data + std::min<std::size_t>(in.size, 512));
    stream.insert(stream.end(), after.begin(), after.end());

    rmt::RecordStreamMask mask;
    std::vector<ByteFrame> early = cut(before, in);
    for (ByteFrame& chunk : early)
        mask.mask(chunk);
    ByteFrame joined;
    for (const ByteFrame& chunk : early)
        joined.insert(joined.end(), chunk.begin(), chunk.end());
    FUZZ_EXPECT(joined == before); // nothing asked yet

    const ByteFrame cardStart = cardStartOf(before);
    mask.recordAsked(cardStart);
    const std::vector<ByteFrame> chunks = cut(stream, in);
    std::vector<ByteFrame> maskedChunks = chunks;
    ByteFrame seen;
    for (ByteFrame& chunk : maskedChunks) {
        mask.mask(chunk);
        seen.insert(seen.end(), chunk.begin(), chunk.end());
    }
    FUZZ_EXPECT(seen.size() == stream.size());
    for (std::size_t i = 0; i < stream.size(); ++i) {
        const bool field =
            i >= recordAt + kPasswordAt && i < recordAt + kPasswordAt + kPasswordField;
        FUZZ_EXPECT(field ? seen[i] == rmt::kPasswordMask : seen[i] == stream[i]);
    }

    // Where the exchange reads the record right (a card cut by a chunk's end
    // right behind a blank pair it reads into the reply), it reads the mask
    // in place of the password.
    const ByteFrame reply = replyRead(cardStart, chunks),
                    maskedReply = replyRead(cardStart, maskedChunks);
    FUZZ_EXPECT(reply.size() >= kPasswordAt + kPasswordField && maskedReply.size() == reply.size());
    if (std::equal(planted.begin(), planted.begin() + kPasswordAt + kPasswordField, reply.begin()))
        FUZZ_EXPECT(masked(rmt::Bytes(maskedReply).subspan(kPasswordAt, kPasswordField)));

    // The record alone in a datagram, behind blank pairs.
    ByteFrame datagram(2 * (before.size() % 4), 0x00);
    for (std::size_t i = 0; i < datagram.size(); i += 2)
        datagram[i] = 0x20;
    const std::size_t datagramRecordAt = datagram.size();
    datagram.insert(datagram.end(), planted.begin(), planted.end());
    rmt::maskRecordDatagram(datagram);
    FUZZ_EXPECT(
        masked(rmt::Bytes(datagram).subspan(datagramRecordAt + kPasswordAt, kPasswordField)));
    return 0;
}
