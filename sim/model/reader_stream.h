// Splits the bytes of a reader connection into requests. A chunk may carry
// several requests or part of one; bytes that start no known request are
// dropped, and what waits for the rest of a request stays small.
#pragma once

#include "common/bytes.h"
#include "model/request.h"

#include <cstddef>
#include <vector>

namespace rmt::sim {

struct ReaderRequest {
    Request kind;
    ByteFrame bytes;
};

class ReaderStream {
public:
    // The longest request, the ID item, is 17 bytes.
    static constexpr std::size_t kCapacity = 32;

    // The whole requests completed by this chunk, in order.
    std::vector<ReaderRequest> take(Bytes chunk);
    std::size_t waiting() const { return m_buffer.size(); }

private:
    enum class Front { Complete, NeedMore, Garbage };
    // What the buffer starts with; length: the request's, or the garbage to drop.
    Front inspect(Request& kind, std::size_t& length) const;

    ByteFrame m_buffer;
};

} // namespace rmt::sim
