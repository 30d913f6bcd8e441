// One emulated module: bytes in, bytes out, with the state a module keeps.
// The UDP side takes discovery and configuration datagrams, a reader
// connection takes the device-ID, buzzer, relay and configuration requests.
#pragma once

#include "common/bytes.h"
#include "model/faults.h"
#include "model/identity.h"
#include "model/module_config.h"
#include "model/reader_stream.h"
#include "model/traffic_log.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rmt::sim {

// One frame the module sends back, and how long after the request it goes.
struct Answer {
    ByteFrame bytes;
    int delayMs = 0;
    bool operator==(const Answer&) const = default;
};

// The state of one reader connection.
class ReaderSession {
public:
    // The module has asked to close the connection after its answers.
    bool closing() const { return m_closing; }

private:
    friend class Module;
    ReaderStream m_stream;
    int m_requests = 0;
    bool m_closing = false;
};

class Module {
public:
    explicit Module(const ModuleIdentity& identity);

    const ModuleIdentity& identity() const { return m_identity; }

    // A datagram to the module's UDP port; the answers go back to its sender.
    std::vector<Answer> onDatagram(Bytes datagram);
    // A chunk on a reader connection; the answers go back on it.
    std::vector<Answer> onReaderBytes(ReaderSession& session, Bytes chunk);
    // The same, for callers that keep one connection only.
    std::vector<Answer> onReaderBytes(Bytes chunk) { return onReaderBytes(m_session, chunk); }

    // 02, the 8 or 10 characters, 0D 0A 03: 12 or 14 bytes.
    static bool isCardNumber(std::string_view number);
    static ByteFrame cardFrame(std::string_view number); // requires isCardNumber
    // The card frame the reader pushes now, logged as sent.
    ByteFrame pushCard(std::string_view number);

    // Bit k-1 set: relay k open.
    std::uint8_t relayMask() const { return m_relays; }
    void setRelayMask(std::uint8_t mask) { m_relays = mask; }
    const ModuleConfig& storedConfig() const { return m_stored; }
    const ModuleConfig& pendingConfig() const { return m_pending; }
    // Both pending and stored, as after a save.
    void setConfig(const ModuleConfig& config) { m_stored = m_pending = config; }
    int buzzerCount() const { return m_buzzer; }
    Faults& faults() { return m_faults; }
    const Faults& faults() const { return m_faults; }
    const std::vector<LogEntry>& log() const { return m_log.entries(); }

private:
    std::vector<Answer> answer(Request kind, Bytes request, LogEntry::Channel channel, ReaderSession* session);
    ByteFrame respond(Request kind, Bytes request);
    ByteFrame configure(Request item, Bytes payload);
    ByteFrame relay(Bytes frame);
    ByteFrame cardAfterAnswer();

    ModuleIdentity m_identity;
    ModuleConfig m_stored;
    ModuleConfig m_pending;
    std::uint8_t m_relays = 0;
    int m_buzzer = 0;
    int m_cardsAfter = 0; // card frames pushed right after an answer
    Faults m_faults;
    TrafficLog m_log;
    ReaderSession m_session;
};

} // namespace rmt::sim
