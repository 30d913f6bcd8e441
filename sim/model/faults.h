// The ways a module can be told to misbehave, each for one kind of request
// (or for every kind, or every request of the configuration dialogue), and the
// seeded source of its garbage bytes and lost datagrams.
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
    SavesOther,  // an item is acknowledged, but kept one higher (an address's last octet, else the first value byte)
    CardAfter,   // amount: milliseconds from the answer to a card frame the reader pushes; 0: in the same chunk
    SilentTcp,   // the module's TCP port answers no connect at all
    DropIn,      // amount: percent of the UDP datagrams it receives that the module never hears
    DropOut,     // amount: percent of the UDP datagrams it sends that are lost on the way
    Restart,     // amount: milliseconds the module is gone after answering; its pending items are lost
    RefuseThenAck, // amount: milliseconds from an item's refusal (code, 00) to its acknowledgement (code, 01)
    Junk,        // amount: stray datagrams a second to the PC, from an address of no module (the server's)
    SplitCard,   // amount: milliseconds from the first half of a card frame, in the answer's chunk, to the rest
    Trickle,     // amount: milliseconds between the bytes the module sends on a reader connection, one at a time
    Strays,      // amount: as Junk, but every datagram 8 random bytes, which the PC takes for a reply
    WrongRelay,  // amount: the relay (1..8) whose set is acknowledged with 00 in place of 01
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

    // The fault of this kind that hits the request: one set for it, else one
    // set for Config when the request is a configuration request, else one set
    // for every request.
    std::optional<Fault> find(FaultKind kind, Request request) const;
    bool tcpRefused() const { return find(FaultKind::RefuseTcp, Request::Any).has_value(); }
    bool tcpSilent() const { return find(FaultKind::SilentTcp, Request::Any).has_value(); }

    ByteFrame garbage(int count);
    // True with the chance of percent in 100, drawn from the same source.
    bool chance(int percent);

private:
    std::vector<Fault> m_faults;
    std::minstd_rand m_random;
};

std::string_view faultKindName(FaultKind kind);
std::optional<FaultKind> faultKindFromName(std::string_view name);

} // namespace rmt::sim
