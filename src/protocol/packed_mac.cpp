#include "protocol/packed_mac.h"

#include "protocol/address_text.h"


namespace rmt {

std::optional<PackedMac> PackedMac::of(std::string_view text) {
    const std::optional<std::string> mac = macTextOf(text);
    if (!mac)
        return std::nullopt;
    PackedMac packed;
    for (std::size_t i = 0; i < packed.m_bytes.size(); ++i)
        packed.m_bytes[i] =
            static_cast<std::uint8_t>(std::stoul(mac->substr(i * 3, 2), nullptr, 16));
    return packed;
}

std::string PackedMac::text() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : m_bytes) {
        if (!text.empty())
            text += '-';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::uint64_t PackedMac::number() const {
    std::uint64_t number = 0;
    for (std::uint8_t byte : m_bytes)
        number = number << 8 | byte;
    return number;
}

} // namespace rmt
