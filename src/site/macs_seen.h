// The MACs of an apply file's modules so far, to refuse one that comes twice:
// an open-addressed table of 4-byte indices into the modules read, where a
// map from each MAC's text to its line took some 100 bytes a module.
#pragma once

#include "site/apply_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rmt {

class MacsSeen {
public:
    explicit MacsSeen(const std::vector<ApplyModule>& modules) : m_modules(modules) {}

    // The module of `modules` with `mac`, null when none has it.
    const ApplyModule* find(const PackedMac& mac) const {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t at = slotOf(mac);; at = (at + 1) & (m_slots.size() - 1)) {
            if (m_slots[at] == kEmpty)
                return nullptr;
            if (m_modules[m_slots[at]].mac == mac)
                return &m_modules[m_slots[at]];
        }
    }

    // Takes in the last module of `modules`, whose MAC find() did not know.
    void addLast() {
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        place(static_cast<std::uint32_t>(m_modules.size() - 1));
        ++m_count;
    }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;

    // The bytes mixed (the finalizer of splitmix64), so that MACs that differ
    // only in their first bytes spread over the table too.
    std::size_t slotOf(const PackedMac& mac) const {
        std::uint64_t x = mac.number();
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return std::size_t(x ^ (x >> 31)) & (m_slots.size() - 1);
    }

    void place(std::uint32_t index) {
        std::size_t at = slotOf(m_modules[index].mac);
        while (m_slots[at] != kEmpty)
            at = (at + 1) & (m_slots.size() - 1);
        m_slots[at] = index;
    }

    // Twice the slots (a power of two, at most half of them full), each index placed again.
    void grow() {
        std::vector<std::uint32_t> old(std::max<std::size_t>(16, 2 * m_slots.size()), kEmpty);
        old.swap(m_slots);
        for (std::uint32_t index : old)
            if (index != kEmpty)
                place(index);
    }

    const std::vector<ApplyModule>& m_modules;
    std::vector<std::uint32_t> m_slots;
    std::size_t m_count = 0;
};

} // namespace rmt
