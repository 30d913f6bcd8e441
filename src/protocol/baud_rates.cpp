#include "protocol/baud_rates.h"

#include <array>
#include <vector>

namespace rmt {

namespace {

constexpr std::array<std::uint8_t, 13> kCodes{0xFC, 0xFC, 0x20, 0x40, 0xA0, 0xD0, 0xE0,
                                              0xE8, 0xF0, 0xF4, 0xF8, 0xFC, 0xFE};
constexpr std::uint8_t kNoRateCode = 0xFC;

std::vector<std::string_view> listed() {
    std::vector<std::string_view> rates;
    std::string_view list = kBaudRateList;
    for (auto at = list.find('|'); at != std::string_view::npos; at = list.find('|')) {
        rates.push_back(list.substr(0, at));
        list.remove_prefix(at + 1);
    }
    rates.push_back(list);
    return rates;
}

} // namespace

std::span<const std::string_view> baudRates() {
    static const std::vector<std::string_view> rates = listed();
    return rates;
}

std::uint8_t baudRateCode(int entry) {
    return entry >= 0 && entry < int(kCodes.size()) ? kCodes[std::size_t(entry)] : kNoRateCode;
}

} // namespace rmt
