#include "model/fault_syntax.h"

#include <charconv>

namespace rmt::sim {

namespace {

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, rc] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (rc != std::errc{} || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

bool needsAmount(FaultKind kind) {
    return kind == FaultKind::LateAnswer || kind == FaultKind::RecordSize || kind == FaultKind::Garbage
        || kind == FaultKind::CloseAfter || kind == FaultKind::CardAfter || kind == FaultKind::DropIn
        || kind == FaultKind::DropOut || kind == FaultKind::Restart || kind == FaultKind::RefuseThenAck
        || kind == FaultKind::Junk || kind == FaultKind::SplitCard || kind == FaultKind::Trickle
        || kind == FaultKind::Strays || kind == FaultKind::WrongRelay;
}

// Discovery and the configuration dialogue travel over UDP; the reader's own
// requests only over TCP.
bool travelsUdp(Request request) {
    return request == Request::Any || request == Request::Discovery || request == Request::Config
        || isConfigRequest(request);
}

// Splits text at the last separator: "a@b" -> "a", "b". Nothing when it is absent.
std::optional<std::string_view> cutTail(std::string_view& text, char separator) {
    const auto at = text.rfind(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view tail = text.substr(at + 1);
    text = text.substr(0, at);
    return tail;
}

// What the fault can apply to; the reason when it cannot.
std::string check(const Fault& fault) {
    const std::string kind(faultKindName(fault.kind));
    switch (fault.kind) {
    case FaultKind::WrongAck:
        if (!isAcknowledged(fault.request))
            return kind + " applies to acknowledged requests only (configuration items, save, relay-set)";
        break;
    case FaultKind::RecordSize:
        if (fault.request != Request::ReadConfig)
            return kind + " applies to read-config only";
        if (fault.amount > 65000)
            return kind + " is at most 65000 bytes";
        break;
    case FaultKind::WrongRelay:
        if (fault.request != Request::Any && fault.request != Request::RelaySet)
            return kind + " applies to relay-set only";
        if (fault.amount < 1 || fault.amount > 8)
            return kind + " takes a relay from 1 to 8";
        break;
    case FaultKind::CloseAfter:
        if (fault.request == Request::Discovery)
            return kind + " applies to requests on the reader connection";
        if (fault.amount < 1)
            return kind + " needs at least 1 request";
        break;
    case FaultKind::RefuseTcp:
        if (fault.request != Request::Any)
            return kind + " takes no request: the module does not listen at all";
        break;
    case FaultKind::SilentTcp:
        if (fault.request != Request::Any)
            return kind + " takes no request: no connect gets through at all";
        break;
    case FaultKind::CardAfter:
        if (fault.request == Request::Discovery)
            return kind + " applies to requests on the reader connection";
        if (fault.amount > 600000)
            return kind + " is at most 600000 ms";
        break;
    case FaultKind::Garbage:
        if (fault.amount < 1 || fault.amount > 65000)
            return kind + " needs 1 to 65000 bytes";
        break;
    case FaultKind::LateAnswer:
        if (fault.amount > 600000)
            return kind + " is at most 600000 ms";
        break;
    case FaultKind::SavesOther:
        if (!isConfigurationItem(fault.request) && fault.request != Request::Config)
            return kind + " applies to configuration items only (local-ip, port, ..., config)";
        break;
    case FaultKind::DropIn:
    case FaultKind::DropOut:
        if (!travelsUdp(fault.request))
            return kind + " applies to UDP requests only (discovery and the configuration dialogue)";
        if (fault.amount > 100)
            return kind + " is a percentage from 0 to 100";
        break;
    case FaultKind::Restart:
        if (fault.amount > 600000)
            return kind + " is at most 600000 ms";
        break;
    case FaultKind::RefuseThenAck:
        if (fault.request != Request::Any && fault.request != Request::Config && !isConfigWrite(fault.request))
            return kind + " applies to configuration items and save only";
        if (fault.amount > 600000)
            return kind + " is at most 600000 ms";
        break;
    case FaultKind::Junk:
    case FaultKind::Strays:
        if (fault.request != Request::Any)
            return kind + " takes no request: the stray datagrams answer nothing";
        if (fault.amount < 1 || fault.amount > 1000)
            return kind + " needs 1 to 1000 datagrams a second";
        break;
    case FaultKind::SplitCard:
        if (fault.request == Request::Discovery)
            return kind + " applies to requests on the reader connection";
        if (fault.amount > 600000)
            return kind + " is at most 600000 ms";
        break;
    case FaultKind::Trickle:
        if (fault.request != Request::Any)
            return kind + " takes no request: every byte on the reader connection trickles";
        if (fault.amount < 1 || fault.amount > 10000)
            return kind + " needs 1 to 10000 ms a byte";
        break;
    case FaultKind::NoAnswer:
        break;
    }
    return {};
}

} // namespace

std::optional<FaultSetting> parseFault(std::string_view text, std::string& error) {
    FaultSetting setting;
    if (const auto module = cutTail(text, '@')) {
        const auto n = number(*module);
        if (!n || *n < 1) {
            error = "bad module number \"" + std::string(*module) + "\" (1, 2, ...)";
            return std::nullopt;
        }
        setting.module = *n;
    }
    const auto request = cutTail(text, ':');
    if (request) {
        const auto r = requestFromName(*request);
        if (!r) {
            error = "unknown request \"" + std::string(*request) + "\"";
            return std::nullopt;
        }
        setting.fault.request = *r;
    }
    const auto amount = cutTail(text, '=');
    const auto kind = faultKindFromName(text);
    if (!kind) {
        error = "unknown fault \"" + std::string(text) + "\"";
        return std::nullopt;
    }
    setting.fault.kind = *kind;
    if (needsAmount(*kind) != amount.has_value()) {
        error = std::string(text) + (amount ? " takes no amount" : " needs an amount, as in " + std::string(text) + "=N");
        return std::nullopt;
    }
    if (amount) {
        const auto n = number(*amount);
        if (!n) {
            error = "bad amount \"" + std::string(*amount) + "\"";
            return std::nullopt;
        }
        setting.fault.amount = *n;
    }
    if (*kind == FaultKind::RecordSize && setting.fault.request == Request::Any)
        setting.fault.request = Request::ReadConfig;
    if (*kind == FaultKind::Restart && setting.fault.request == Request::Any && !request)
        setting.fault.request = Request::Save;
    if ((*kind == FaultKind::Junk || *kind == FaultKind::Strays) && setting.module != 0) {
        error = std::string(text) + " takes no module: the emulator sends it from an address of its own";
        return std::nullopt;
    }
    error = check(setting.fault);
    if (!error.empty())
        return std::nullopt;
    return setting;
}

std::string faultSyntaxHelp() {
    return "  no-answer          the request is taken in, no answer comes back\n"
           "  wrong-ack          acknowledgements carry 00 in place of 01\n"
           "  wrong-relay=N      the set of relay N (1..8) alone is acknowledged with 00 in place of 01\n"
           "  late=MS            answers go out MS milliseconds late\n"
           "  record-size=N      the configuration record is N bytes (cut or padded with 00)\n"
           "  garbage=N          N seeded random bytes in place of the answer\n"
           "  close-after=N      the module closes the reader connection after N requests\n"
           "  refuse-tcp         the module does not listen on its TCP port\n"
           "  card-after=MS      a card frame follows each answer MS milliseconds later (0: in its "
           "chunk)\n"
           "  silent-tcp         the module's TCP port answers no connect (it is never refused)\n"
           "  saves-other        the item is acknowledged, but kept one higher (an address's last "
           "octet,\n"
           "                     else the first value byte)\n"
           "  drop-in=P          the module never hears P % of the UDP datagrams it receives "
           "(seeded)\n"
           "  drop-out=P         P % of the UDP datagrams the module sends are lost (seeded)\n"
           "  restart=MS         after answering the request (default save) the module restarts: "
           "for MS ms\n"
           "                     it answers nothing on UDP or TCP, its reader connections are "
           "closed and\n"
           "                     connects get no answer; its unsaved items are lost. It stays on "
           "the\n"
           "                     address it is served on even when its stored local IP changed\n"
           "  refuse-then-ack=MS\n"
           "                     a configuration item or save is answered with its code and 00 at "
           "once,\n"
           "                     then MS ms later with its code and 01; the item is taken as "
           "usual\n"
           "  junk=RATE          RATE stray datagrams a second (1 to 1000) to the PC's UDP port "
           "(the last\n"
           "                     sender to any module) from --junk-from: random bytes, "
           "acknowledgements\n"
           "                     and refusals, discovery replies and records of other MACs; no "
           ":REQUEST\n"
           "                     or @MODULE\n"
           "  split-card=MS      the first half of a card frame follows each answer in its chunk, "
           "the rest\n"
           "                     MS ms later\n"
           "  trickle=MS         every byte the module sends on a reader connection goes out "
           "alone, MS ms\n"
           "                     after the one before (answers and cards alike); no :REQUEST\n"
           "  strays=RATE        as junk, but every datagram is 8 random bytes, which the PC takes "
           "for\n"
           "                     a discovery reply (never of a served module's MAC)\n"
           "Requests: discovery local-ip peer-ip gateway work-mode port baud-rate subnet-mask\n"
           "read-config pppoe keep-alive id-config save device-id buzzer relay-set relay-read "
           "any,\n"
           "config (every configuration item, save and read-config); the items also by the names\n"
           "reader-module-cli gives them: ip, mode, mask, id.\n"
           "For example: no-answer:read-config@2, late=300:discovery, close-after=3@1,\n"
           "refuse-tcp@2, drop-in=30, drop-out=30:config, restart=1600, restart=1600:ip,\n"
           "refuse-then-ack=300, card-after=19:config, junk=200, strays=200,\n"
           "split-card=300:device-id, trickle=1000.\n";
}

} // namespace rmt::sim
