#include "model/junk.h"

#include "model/config_record.h"
#include "model/module.h"

#include <algorithm>
#include <span>

namespace rmt::sim {

JunkSource::JunkSource(std::vector<Mac> served, std::uint32_t seed, Mix mix)
    : m_served(std::move(served)), m_random(seed), m_mix(mix) {}

ByteFrame JunkSource::next() {
    if (m_mix == Mix::Replies)
        return strayReply();
    switch (m_random() % 4) {
    case 0: {
        ByteFrame bytes(1 + m_random() % kLongestRandom);
        for (auto& b : bytes)
            b = byte();
        return bytes;
    }
    case 1: // "05 01", "FF 01", "01 00", ...: an answer to anything
        return {byte(), static_cast<std::uint8_t>(m_random() % 2)};
    case 2:
        return Module::discoveryReply(strayMac());
    default: {
        ModuleIdentity stranger;
        stranger.mac = strayMac();
        stranger.ip = {192, 168, byte(), byte()};
        return configRecord(defaultConfig(stranger), stranger);
    }
    }
}

// The PC takes any datagram of 8 bytes for a reply; only its MAC bytes keep
// clear of the served modules'.
ByteFrame JunkSource::strayReply() {
    ByteFrame reply = Module::discoveryReply(strayMac());
    reply[0] = byte();
    reply[1] = byte();
    return reply;
}

// A record tells its module by MAC bytes 3 to 6 only: a stray MAC differs
// from every served one there.
Mac JunkSource::strayMac() {
    auto tail = [](const Mac& mac) { return std::span<const std::uint8_t>(mac).subspan(2); };
    Mac mac{};
    do {
        for (auto& b : mac)
            b = byte();
    } while (std::any_of(m_served.begin(), m_served.end(), [&](const Mac& served) {
        return std::ranges::equal(tail(served), tail(mac));
    }));
    return mac;
}

} // namespace rmt::sim
