// The ways a module can be told to misbehave, each for one kind of request
// (or for every kind), and the seeded source of its garbage bytes.
#pragma once

#include "common/bytes.h"
#include "model/request.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace rmt::sim {

enum class FaultKind {
    NoAnswer,    // the request is taken in, nothing comes back
    WrongAck,    // an acknowledgement with 00 in place of 01
    LateAnswer,  // amount: milliseconds before the answer goes out
    RecordSize,  // amount: bytes of the configuration record (cut or padded with 00)
    Garbage,     // amount: random bytes in place of the answer
    CloseAfter,  // amount: the module closes the reader connection after this many requests
    RefuseTcp,   // the module does not listen on its TCP port
    StoreOther,  // a configuration item is acknowledged, but its first value byte is kept one higher
};

struct Fault {
    FaultKind kind = FaultKind::NoAnswer;
    Request request = Request::Any;
    int amount = 0;
    bool operator==(const Fault&) const = default;
};

class Faults {
public:
    explicit Faults(std::uint32_t seed = 1) : m_random(seed) {}

    // Replaces a fault of the same kind for the same request.
    void set(const Fault& fault);
    void clear(FaultKind kind, Request request = Request::Any);
    void clearAll() { m_faults.clear(); }
    const std::vector<Fault>& all() const { return m_faults; }

    // The fault of this kind that hits the request: one set for it, else one set for every request.
    std::optional<Fault> find(FaultKind kind, Request request) const;
    bool tcpRefused() const { return find(FaultKind::RefuseTcp, Request::Any).has_value(); }

    ByteFrame garbage(int count);

private:
    std::vector<Fault> m_faults;
    std::minstd_rand m_random;
};

std::string_view faultKindName(FaultKind kind);
std::optional<FaultKind> faultKindFromName(std::string_view name);

} // namespace rmt::sim
