#include "model/reader_stream.h"

#include <algorithm>

namespace rmt::sim {

namespace {

constexpr std::uint8_t kDeviceIdRequest[] = {0x01, 0xFF, 0xFF, 0xFF};
constexpr std::uint8_t kBuzzerRequest[] = {0x00, 0x01, 0xFF, 0xFF};
constexpr std::size_t kRelayFrameLength = 7;

// How many leading bytes the buffer shares with a fixed request.
std::size_t commonPrefix(Bytes buffer, Bytes request) {
    const std::size_t n = std::min(buffer.size(), request.size());
    return static_cast<std::size_t>(std::mismatch(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n), request.begin()).first
                                    - buffer.begin());
}

bool startsLike(Bytes buffer, Bytes request) {
    return commonPrefix(buffer, request) == std::min(buffer.size(), request.size());
}

} // namespace

// 01 FF FF FF is always the device-ID request, never the start of a local
// address item: a module's own address cannot be 255.255.255.x anyway.
ReaderStream::Front ReaderStream::inspect(Request& kind, std::size_t& length) const {
    const Bytes buffer(m_buffer);
    const std::uint8_t first = buffer[0];
    if (first == 0x55) {
        kind = Request::RelaySet; // read or set is the module's business; the length is the same
        length = kRelayFrameLength;
    } else if (first == 0x00) {
        // A buzzer request broken off is dropped up to the byte that breaks
        // it, so its 01 is not taken for the start of an item.
        if (!startsLike(buffer, kBuzzerRequest)) {
            length = std::max<std::size_t>(commonPrefix(buffer, kBuzzerRequest), 1);
            return Front::Garbage;
        }
        kind = Request::Buzzer;
        length = sizeof kBuzzerRequest;
    } else if (first == 0x01 && startsLike(buffer, kDeviceIdRequest)) {
        if (buffer.size() < sizeof kDeviceIdRequest)
            return Front::NeedMore;
        kind = Request::DeviceId;
        length = sizeof kDeviceIdRequest;
    } else if (auto item = configItem(first)) {
        kind = *item;
        length = configPayloadLength(first);
    } else {
        length = 1;
        return Front::Garbage;
    }
    return buffer.size() >= length ? Front::Complete : Front::NeedMore;
}

std::vector<ReaderRequest> ReaderStream::take(Bytes chunk) {
    std::vector<ReaderRequest> requests;
    std::size_t used = 0;
    while (used < chunk.size() || !m_buffer.empty()) {
        // Top the buffer up to its capacity; the rest of the chunk waits its turn.
        const std::size_t room = kCapacity - m_buffer.size();
        const std::size_t n = std::min(room, chunk.size() - used);
        m_buffer.insert(m_buffer.end(), chunk.begin() + static_cast<std::ptrdiff_t>(used),
                        chunk.begin() + static_cast<std::ptrdiff_t>(used + n));
        used += n;

        Request kind{};
        std::size_t length = 0;
        switch (inspect(kind, length)) {
        case Front::Complete:
            requests.push_back({kind, ByteFrame(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(length))});
            m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(length));
            break;
        case Front::Garbage:
            m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(length));
            break;
        case Front::NeedMore:
            if (used == chunk.size())
                return requests;
            break;
        }
    }
    return requests;
}

} // namespace rmt::sim
