// One emulated module: bytes in, bytes out, with the state a module keeps.
// The UDP side takes discovery and configuration datagrams, a reader
// connection takes the device-ID, buzzer, relay and configuration requests.
// The model has no clock of its own: whoever feeds it says when, in
// milliseconds on a steady clock of its choosing (only differences count).
#pragma once

#include "common/bytes.h"
#include "model/faults.h"
#include "model/identity.h"
#include "model/module_config.h"
#include "model/reader_stream.h"
#include "model/traffic_log.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace rmt::sim {

using Millis = std::int64_t;

// One frame the module sends back, and how long after the request it goes.
struct Answer {
    ByteFrame bytes;
    int delayMs = 0;
    bool operator==(const Answer&) const = default;
};

// A restart the module has begun: from the request that caused it until up it
// hears and answers nothing. Its reader connections go at down, once its last
// answer to that request is out; from up on it works with its stored settings.
struct Restart {
    Millis down = 0;
    Millis up = 0;
    bool operator==(const Restart&) const = default;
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

    // A datagram to the module's UDP port at time now; the answers go back to its sender.
    std::vector<Answer> onDatagram(Bytes datagram, Millis now = 0);
    // A chunk on a reader connection at time now; the answers go back on it.
    std::vector<Answer> onReaderBytes(ReaderSession& session, Bytes chunk, Millis now = 0);
    // The same, for callers that keep one connection only.
    std::vector<Answer> onReaderBytes(Bytes chunk, Millis now = 0) { return onReaderBytes(m_session, chunk, now); }

    // Gone for a restart at time now: nothing it receives is answered or taken in.
    bool restarting(Millis now) const { return m_backAt && now < *m_backAt; }
    // Restarts so far. A late answer handed out before the latest one is
    // lost with it; the answers of the request that caused it are not.
    int restarts() const { return m_restarts; }
    // Told of each restart as it begins, so that the one serving the module
    // can close its reader connections and silence its TCP port.
    void setRestartHandler(std::function<void(const Restart&)> handler) { m_restartHandler = std::move(handler); }

    // 00 00, MAC bytes 2 to 6, MAC byte 1: the 8 bytes of a discovery reply.
    static ByteFrame discoveryReply(const Mac& mac);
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
    std::vector<Answer> answer(Request kind, Bytes request, LogEntry::Channel channel, ReaderSession* session,
                               Millis now);
    std::vector<Answer> spoil(Request kind, ByteFrame bytes, LogEntry::Channel channel);
    void restart(const Fault& fault, Millis now, int lastDelay);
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
    std::optional<Millis> m_backAt; // the end of the latest restart
    int m_restarts = 0;
    std::function<void(const Restart&)> m_restartHandler;
};

} // namespace rmt::sim
