#include "model/faults.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rmt::sim {

namespace {
constexpr std::array<std::pair<FaultKind, std::string_view>, 19> kNames{{
    {FaultKind::NoAnswer, "no-answer"},
    {FaultKind::WrongAck, "wrong-ack"},
    {FaultKind::LateAnswer, "late"},
    {FaultKind::RecordSize, "record-size"},
    {FaultKind::Garbage, "garbage"},
    {FaultKind::CloseAfter, "close-after"},
    {FaultKind::RefuseTcp, "refuse-tcp"},
    {FaultKind::SavesOther, "saves-other"},
    {FaultKind::CardAfter, "card-after"},
    {FaultKind::SilentTcp, "silent-tcp"},
    {FaultKind::DropIn, "drop-in"},
    {FaultKind::DropOut, "drop-out"},
    {FaultKind::Restart, "restart"},
    {FaultKind::RefuseThenAck, "refuse-then-ack"},
    {FaultKind::Junk, "junk"},
    {FaultKind::SplitCard, "split-card"},
    {FaultKind::Trickle, "trickle"},
    {FaultKind::Strays, "strays"},
    {FaultKind::WrongRelay, "wrong-relay"},
}};
} // namespace

void Faults::set(const Fault& fault) {
    clear(fault.kind, fault.request);
    m_faults.push_back(fault);
}

void Faults::clear(FaultKind kind, Request request) {
    std::erase_if(m_faults, [&](const Fault& f) { return f.kind == kind && f.request == request; });
}

std::optional<Fault> Faults::find(FaultKind kind, Request request) const {
    std::optional<Fault> group;
    std::optional<Fault> general;
    for (const Fault& fault : m_faults) {
        if (fault.kind != kind)
            continue;
        if (fault.request == request)
            return fault;
        if (fault.request == Request::Config && isConfigRequest(request))
            group = fault;
        if (fault.request == Request::Any)
            general = fault;
    }
    return group ? group : general;
}

ByteFrame Faults::garbage(int count) {
    ByteFrame bytes(static_cast<std::size_t>(std::max(count, 0)));
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(m_random() & 0xFF);
    return bytes;
}

bool Faults::chance(int percent) { return static_cast<int>(m_random() % 100) < percent; }

std::string_view faultKindName(FaultKind kind) {
    for (const auto& [value, name] : kNames)
        if (value == kind)
            return name;
    return "?";
}

std::optional<FaultKind> faultKindFromName(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (known == name)
            return value;
    return std::nullopt;
}

} // namespace rmt::sim
