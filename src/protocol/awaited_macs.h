// The MACs a search or a read by MAC awaits, each once, and which of them
// have come.
#pragma once

#include "protocol/packed_mac.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rmt {

// Sorted once, by their last four bytes (the ones a configuration record
// carries) and then the first two: a file of many modules takes some 6
// bytes a MAC here, and each answer a binary search.
class AwaitedMacs {
public:
    AwaitedMacs() = default;
    explicit AwaitedMacs(std::vector<PackedMac> macs);

    // Ticks `mac` off: true when it was awaited and had not come yet.
    bool take(const PackedMac& mac);
    // Ticks off the first MAC awaited still whose last four bytes are
    // `tail`; nullopt when none is.
    std::optional<PackedMac> takeByTail(const std::array<std::uint8_t, 4>& tail);
    // Nothing is awaited any more (or nothing was).
    bool allCame() const { return m_waiting == 0; }
    // Each MAC awaited still.
    void forEachWaiting(const std::function<void(const PackedMac&)>& visit) const;

private:
    std::vector<PackedMac> m_macs; // by tail, then the first two bytes
    std::vector<bool> m_came;
    std::size_t m_waiting = 0;
};

} // namespace rmt
