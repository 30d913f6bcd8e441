// Any bytes reaching an emulated module: the whole input as one datagram to
// its UDP port, and as a reader connection's byte stream cut into 1 to 16
// chunks (as many as the first byte gives). The module answers the first
// requests of the stream; what it keeps between requests (its settings, relays
// and counters) has nothing more to show after a few dozen, and answering
// hundreds would cost most of the run.
#include "fuzz_check.h"

#include "model/module.h"

#include <algorithm>

namespace {

std::size_t requestLength(rmt::sim::Request kind) {
    using rmt::sim::Request;
    switch (kind) {
    case Request::RelaySet:
    case Request::RelayRead:
        return 7;
    case Request::DeviceId:
    case Request::Buzzer:
        return 4;
    case Request::IdConfig:
        return 17;
    default:
        return 5;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t chunks = data[0] % 16 + 1;
    const rmt::Bytes bytes(data + 1, size - 1);

    rmt::sim::Module module{rmt::sim::ModuleIdentity{}};
    // Only the search request and frames addressed to this module are answered.
    const auto& mac = module.identity().mac;
    const bool search = bytes.size() == 1 && bytes[0] == 0x00;
    const bool addressed = bytes.size() > 6 && bytes[0] == 0x01 &&
                           std::equal(mac.begin() + 1, mac.end(), bytes.begin() + 1);
    const auto answers = module.onDatagram(bytes);
    FUZZ_EXPECT(answers.size() <= 1);
    FUZZ_EXPECT(answers.empty() || search || addressed);

    constexpr int kAnswered = 32;
    int requests = 0;
    rmt::sim::ReaderStream stream;
    const std::size_t chunkLength = std::max<std::size_t>(bytes.size() / chunks, 1);
    for (std::size_t at = 0; at < bytes.size(); at += chunkLength) {
        const rmt::Bytes chunk = bytes.subspan(at, std::min(chunkLength, bytes.size() - at));
        for (const auto& request : stream.take(chunk)) {
            FUZZ_EXPECT(request.bytes.size() == requestLength(request.kind));
            if (++requests > kAnswered)
                continue;
            const auto replies = module.onReaderBytes(request.bytes);
            FUZZ_EXPECT(replies.size() <= 1);
            FUZZ_EXPECT(replies.empty() || !replies.front().bytes.empty());
        }
        // What waits is always the start of a request, never a whole one.
        FUZZ_EXPECT(stream.waiting() < requestLength(rmt::sim::Request::IdConfig));
    }
    return 0;
}
