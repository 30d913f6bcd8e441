#include "protocol/awaited_macs.h"

#include <algorithm>

namespace rmt {

namespace {

// The last four bytes, then the first two.
std::uint64_t tailFirst(const PackedMac& mac) {
    const std::uint64_t number = mac.number();
    return (number & 0xFFFFFFFFu) << 16 | number >> 32;
}

bool byTail(const PackedMac& a, const PackedMac& b) {
    return tailFirst(a) < tailFirst(b);
}

std::uint32_t tailOf(const PackedMac& mac) {
    return std::uint32_t(mac.number() & 0xFFFFFFFFu);
}

} // namespace

AwaitedMacs::AwaitedMacs(std::vector<PackedMac> macs) : m_macs(std::move(macs)) {
    std::sort(m_macs.begin(), m_macs.end(), byTail);
    m_macs.erase(std::unique(m_macs.begin(), m_macs.end()), m_macs.end());
    m_macs.shrink_to_fit();
    m_came.assign(m_macs.size(), false);
    m_waiting = m_macs.size();
}

bool AwaitedMacs::take(const PackedMac& mac) {
    const auto at = std::lower_bound(m_macs.begin(), m_macs.end(), mac, byTail);
    if (at == m_macs.end() || *at != mac || m_came[std::size_t(at - m_macs.begin())])
        return false;
    m_came[std::size_t(at - m_macs.begin())] = true;
    --m_waiting;
    return true;
}

std::optional<PackedMac> AwaitedMacs::takeByTail(const std::array<std::uint8_t, 4>& tail) {
    const std::uint32_t wanted = std::uint32_t(tail[0]) << 24 | std::uint32_t(tail[1]) << 16 |
                                 std::uint32_t(tail[2]) << 8 | tail[3];
    auto at = std::partition_point(m_macs.begin(), m_macs.end(),
                                   [&](const PackedMac& mac) { return tailOf(mac) < wanted; });
    for (; at != m_macs.end() && tailOf(*at) == wanted; ++at)
        if (!m_came[std::size_t(at - m_macs.begin())]) {
            m_came[std::size_t(at - m_macs.begin())] = true;
            --m_waiting;
            return *at;
        }
    return std::nullopt;
}

void AwaitedMacs::forEachWaiting(const std::function<void(const PackedMac&)>& visit) const {
    for (std::size_t i = 0; i < m_macs.size(); ++i)
        if (!m_came[i])
            visit(m_macs[i]);
}

} // namespace rmt
