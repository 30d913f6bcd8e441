#include "model/module.h"

#include "model/config_record.h"
#include "protocol/module_values.h"

#include <algorithm>
#include <stdexcept>

namespace rmt::sim {

namespace {

constexpr std::uint8_t kAllRelays = 0xFF;
constexpr std::uint8_t kRelaySet = 0x00;
constexpr std::uint8_t kRelayRead = 0x01;

Ipv4 address(Bytes value) { return {value[0], value[1], value[2], value[3]}; }
bool isAddressItem(Request item) {
    return item == Request::LocalIp || item == Request::PeerIp || item == Request::Gateway ||
           item == Request::SubnetMask;
}

bool wellFormedRelayFrame(Bytes frame) {
    const std::uint8_t target = frame[2];
    const std::uint8_t action = frame[3];
    const std::uint8_t value = frame[4];
    const bool marks = frame[0] == 0x55 && frame[1] == 0xAA && frame[5] == 0xAA && frame[6] == 0x55;
    const bool targetOk = target <= 0x07 || target == kAllRelays;
    const bool setOk = action == kRelaySet && value <= 0x01;
    const bool readOk = action == kRelayRead && value == 0xFF;
    return marks && targetOk && (setOk || readOk);
}

// A frame that is not well formed is answered like a refused set.
Request relayKind(Bytes frame) {
    return wellFormedRelayFrame(frame) && frame[3] == kRelayRead ? Request::RelayRead : Request::RelaySet;
}

std::uint32_t seedFor(const ModuleIdentity& identity) {
    return (static_cast<std::uint32_t>(identity.mac[4]) << 8 | identity.mac[5]) + 1;
}

} // namespace

Module::Module(const ModuleIdentity& identity)
    : m_identity(identity), m_stored(defaultConfig(identity)), m_pending(m_stored), m_faults(seedFor(identity)) {}

std::vector<Answer> Module::onDatagram(Bytes datagram, Millis now) {
    m_log.add(LogEntry::Direction::Received, LogEntry::Channel::Udp, datagram);
    if (restarting(now))
        return {};
    Request kind = Request::Discovery;
    Bytes request = datagram;
    if (datagram.size() != 1 || datagram[0] != 0x00) {
        // 01, MAC bytes 2 to 6 of the module it is meant for, the payload.
        constexpr std::size_t kHeader = 6;
        if (datagram.size() <= kHeader || datagram[0] != 0x01
            || !std::equal(m_identity.mac.begin() + 1, m_identity.mac.end(), datagram.begin() + 1))
            return {};
        const Bytes payload = datagram.subspan(kHeader);
        const auto item = configItem(payload[0]);
        const std::size_t length = configPayloadLength(payload[0]);
        if (!item || payload.size() < length)
            return {};
        kind = *item;
        request = payload.first(length);
    }
    if (const auto drop = m_faults.find(FaultKind::DropIn, kind); drop && m_faults.chance(drop->amount))
        return {};
    return answer(kind, request, LogEntry::Channel::Udp, nullptr, now);
}

std::vector<Answer> Module::onReaderBytes(ReaderSession& session, Bytes chunk, Millis now) {
    m_log.add(LogEntry::Direction::Received, LogEntry::Channel::Tcp, chunk);
    std::vector<Answer> answers;
    if (session.m_closing || restarting(now))
        return answers;
    for (const ReaderRequest& request : session.m_stream.take(chunk)) {
        const Request kind = request.kind == Request::RelaySet ? relayKind(request.bytes) : request.kind;
        for (Answer& a : answer(kind, request.bytes, LogEntry::Channel::Tcp, &session, now))
            answers.push_back(std::move(a));
        if (session.m_closing || restarting(now))
            break;
    }
    return answers;
}

std::vector<Answer> Module::answer(Request kind, Bytes request, LogEntry::Channel channel, ReaderSession* session,
                                   Millis now) {
    if (session) {
        if (const auto fault = m_faults.find(FaultKind::CloseAfter, kind); fault && ++session->m_requests >= fault->amount)
            session->m_closing = true;
    }

    // The request takes effect even when its answer is lost or spoilt.
    std::vector<Answer> answers = spoil(kind, respond(kind, request), channel);
    // 55 AA target ...: the target byte is the relay's index 0..7.
    if (const auto wrong = m_faults.find(FaultKind::WrongRelay, kind);
        wrong && kind == Request::RelaySet && request.size() > 2 && request[2] == wrong->amount - 1)
        for (Answer& a : answers)
            if (a.bytes.size() == 2)
                a.bytes[1] = 0x00;
    int lastDelay = 0;
    for (const Answer& a : answers)
        lastDelay = std::max(lastDelay, a.delayMs);
    const auto lost = channel == LogEntry::Channel::Udp ? m_faults.find(FaultKind::DropOut, kind) : std::nullopt;
    if (lost)
        std::erase_if(answers, [&](const Answer&) { return m_faults.chance(lost->amount); });
    if (const auto fault = m_faults.find(FaultKind::Restart, kind))
        restart(*fault, now, lastDelay);
    return answers;
}

// The answer as the faults leave it, each frame logged as sent (a datagram
// that is lost on the way was still sent).
std::vector<Answer> Module::spoil(Request kind, ByteFrame bytes, LogEntry::Channel channel) {
    if (m_faults.find(FaultKind::NoAnswer, kind))
        return {};
    if (m_faults.find(FaultKind::WrongAck, kind) && isAcknowledged(kind) && bytes.size() == 2)
        bytes[1] = 0x00;
    if (const auto fault = m_faults.find(FaultKind::RecordSize, kind); fault && kind == Request::ReadConfig)
        bytes.resize(static_cast<std::size_t>(std::max(fault->amount, 0)), 0x00);
    const auto garbage = m_faults.find(FaultKind::Garbage, kind);
    if (garbage)
        bytes = m_faults.garbage(garbage->amount);
    if (bytes.empty())
        return {};

    const auto late = m_faults.find(FaultKind::LateAnswer, kind);
    int delay = late ? late->amount : 0;
    std::vector<Answer> answers;
    const auto refusal = isConfigWrite(kind) && !garbage ? m_faults.find(FaultKind::RefuseThenAck, kind) : std::nullopt;
    if (refusal) {
        ByteFrame refused{bytes[0], 0x00};
        m_log.add(LogEntry::Direction::Sent, channel, refused);
        answers.push_back(Answer{std::move(refused), delay});
        delay += refusal->amount;
    }
    m_log.add(LogEntry::Direction::Sent, channel, bytes);
    const auto split = channel == LogEntry::Channel::Tcp ? m_faults.find(FaultKind::SplitCard, kind) : std::nullopt;
    if (split) {
        ByteFrame frame = cardAfterAnswer();
        const auto half = frame.begin() + std::ptrdiff_t(frame.size() / 2);
        bytes.insert(bytes.end(), frame.begin(), half);
        answers.push_back(Answer{std::move(bytes), delay});
        answers.push_back(Answer{ByteFrame(half, frame.end()), delay + split->amount});
        return answers;
    }
    const auto card = channel == LogEntry::Channel::Tcp ? m_faults.find(FaultKind::CardAfter, kind) : std::nullopt;
    if (!card) {
        answers.push_back(Answer{std::move(bytes), delay});
        return answers;
    }
    ByteFrame frame = cardAfterAnswer();
    if (card->amount > 0) {
        answers.push_back(Answer{std::move(bytes), delay});
        answers.push_back(Answer{std::move(frame), delay + card->amount});
        return answers;
    }
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    answers.push_back(Answer{std::move(bytes), delay});
    return answers;
}

// Whatever it had not saved is gone, and so is what waited on its own reader connection.
void Module::restart(const Fault& fault, Millis now, int lastDelay) {
    m_pending = m_stored;
    m_session = ReaderSession{};
    const Restart restart{now + lastDelay, now + lastDelay + fault.amount};
    m_backAt = restart.up;
    ++m_restarts;
    if (m_restartHandler)
        m_restartHandler(restart);
}

// Numbered 20000001, 20000002, ... so a test can tell them from the stream's.
ByteFrame Module::cardAfterAnswer() {
    return pushCard(std::to_string(20000000 + ++m_cardsAfter));
}

ByteFrame Module::respond(Request kind, Bytes request) {
    switch (kind) {
    case Request::Discovery:
        return discoveryReply(m_identity.mac);
    case Request::ReadConfig:
        return configRecord(m_stored, m_identity);
    case Request::Save:
        m_stored = m_pending;
        return {0xFF, 0x01};
    case Request::DeviceId: {
        const auto& id = m_stored.idBytes;
        return {0x00, id[0], id[1], id[2], id[3], id[4]};
    }
    case Request::Buzzer:
        ++m_buzzer;
        return {};
    case Request::RelaySet:
    case Request::RelayRead:
        return relay(request);
    case Request::Any:
        return {};
    default:
        return configure(kind, request);
    }
}

ByteFrame Module::configure(Request item, Bytes payload) {
    ByteFrame kept(payload.begin(), payload.end());
    if (m_faults.find(FaultKind::SavesOther, item) && kept.size() >= 2) {
        // The last octet of an address, else the first value byte (the port's low byte).
        const std::size_t at = isAddressItem(item) ? 4 : 1;
        kept[std::min(at, kept.size() - 1)] += 1;
    }
    const Bytes value = Bytes(kept).subspan(1);
    switch (item) {
    case Request::LocalIp: m_pending.localIp = address(value); break;
    case Request::PeerIp: m_pending.remoteIp = address(value); break;
    case Request::Gateway: m_pending.gateway = address(value); break;
    case Request::SubnetMask: m_pending.subnetMask = address(value); break;
    case Request::WorkMode: m_pending.workMode = value[0]; break;
    case Request::Port: m_pending.port = static_cast<std::uint16_t>(value[0] | value[1] << 8); break;
    case Request::BaudRate: m_pending.baudCode = value[0]; break;
    case Request::Pppoe: m_pending.pppoe = value[0]; break;
    case Request::KeepAlive: m_pending.keepAlive = value[0]; break;
    case Request::IdConfig: std::copy_n(value.begin(), 5, m_pending.idBytes.begin()); break;
    default: break;
    }
    return {payload[0], 0x01};
}

ByteFrame Module::relay(Bytes frame) {
    if (!wellFormedRelayFrame(frame))
        return {0x01, 0x00};
    const std::uint8_t target = frame[2];
    if (frame[3] == kRelayRead)
        return {m_relays, 0x00};
    const std::uint8_t bits = target == kAllRelays ? 0xFF : static_cast<std::uint8_t>(1u << target);
    m_relays = static_cast<std::uint8_t>(frame[4] == 0x01 ? m_relays | bits : m_relays & ~bits);
    return {0x01, 0x01};
}

ByteFrame Module::discoveryReply(const Mac& mac) {
    return {0x00, 0x00, mac[1], mac[2], mac[3], mac[4], mac[5], mac[0]};
}

bool Module::isCardNumber(std::string_view number) { return number.size() == 8 || number.size() == 10; }

ByteFrame Module::cardFrame(std::string_view number) {
    if (!isCardNumber(number))
        throw std::invalid_argument("a card number has 8 or 10 characters");
    ByteFrame frame(number.size() + 4);
    frame.front() = 0x02;
    std::copy(number.begin(), number.end(), frame.begin() + 1);
    std::copy(kCardEndMark.begin(), kCardEndMark.end(),
              frame.end() - std::ptrdiff_t(kCardEndMark.size()));
    return frame;
}

ByteFrame Module::pushCard(std::string_view number) {
    ByteFrame frame = cardFrame(number);
    m_log.add(LogEntry::Direction::Sent, LogEntry::Channel::Tcp, frame);
    return frame;
}

} // namespace rmt::sim
