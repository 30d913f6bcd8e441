// A module's MAC held in its six bytes: a file of many modules keeps each
// MAC in place, where the 17 characters of its MacText take a heap block.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

} // namespace rmt
