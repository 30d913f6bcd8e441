// A module's MAC held in its six bytes: a file of many modules keeps each
// MAC in place, where the 17 characters of its MacText take a heap block;
// and the MACs a search or a read by MAC awaits, each once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rmt {

class PackedMac {
public:
    PackedMac() = default;
    // Any text macTextOf reads; nullopt for another.
    static std::optional<PackedMac> of(std::string_view text);

    // The MacText: upper case, joined by "-".
    std::string text() const;
    // The six bytes as one number, the first the highest.
    std::uint64_t number() const;
    const std::array<std::uint8_t, 6>& bytes() const { return m_bytes; }

    bool operator==(const PackedMac&) const = default;

private:
    std::array<std::uint8_t, 6> m_bytes{};
};

// MACs awaited, each once, and which of them have come: sorted in their six
// bytes, so that a file of many modules takes some 6 bytes a MAC here and
// each answer a binary search. Sorted by their last four bytes first, the
// ones a configuration record carries.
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
