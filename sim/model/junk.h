// The stray datagrams of a busy site: random bytes, frames that look like
// acknowledgements or refusals, discovery replies and configuration records
// of modules that are not the ones served. Seeded, so a run can be repeated.
#pragma once

#include "common/bytes.h"
#include "model/identity.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace rmt::sim {

class JunkSource {
public:
    static constexpr std::size_t kLongestRandom = 300;

    // served: the MACs the junk never carries.
    explicit JunkSource(std::vector<Mac> served, std::uint32_t seed = 1);

    // One datagram, of a kind drawn at random.
    ByteFrame next();

private:
    std::uint8_t byte() { return static_cast<std::uint8_t>(m_random() & 0xFF); }
    Mac strayMac();

    std::vector<Mac> m_served;
    std::minstd_rand m_random;
};

} // namespace rmt::sim
