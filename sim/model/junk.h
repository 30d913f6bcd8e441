// The stray datagrams of a busy site: random bytes, frames that look like
// acknowledgements or refusals, discovery replies and configuration records
// of modules that are not the ones served; or only datagrams of a reply's
// length, each a row at the PC. Seeded, so a run can be repeated.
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
    enum class Mix {
        Mixed,   // every kind
        Replies, // 8 random bytes, a discovery reply of a stray MAC
    };

    // served: the MACs the junk never carries.
    explicit JunkSource(std::vector<Mac> served, std::uint32_t seed = 1, Mix mix = Mix::Mixed);

    // One datagram, of a kind drawn at random.
    ByteFrame next();

private:
    std::uint8_t byte() { return static_cast<std::uint8_t>(m_random() & 0xFF); }
    Mac strayMac();

    ByteFrame strayReply();

    std::vector<Mac> m_served;
    std::minstd_rand m_random;
    Mix m_mix;
};

} // namespace rmt::sim
