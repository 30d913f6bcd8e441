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
        || kind == FaultKind::CloseAfter || kind == FaultKind::CardAfter;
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
        if (!isConfigurationItem(fault.request))
            return kind + " applies to configuration items only (local-ip, port, ...)";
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
    if (const auto request = cutTail(text, ':')) {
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
    error = check(setting.fault);
    if (!error.empty())
        return std::nullopt;
    return setting;
}

std::string faultSyntaxHelp() {
    return "  no-answer          the request is taken in, no answer comes back\n"
           "  wrong-ack          acknowledgements carry 00 in place of 01\n"
           "  late=MS            answers go out MS milliseconds late\n"
           "  record-size=N      the configuration record is N bytes (cut or padded with 00)\n"
           "  garbage=N          N seeded random bytes in place of the answer\n"
           "  close-after=N      the module closes the reader connection after N requests\n"
           "  refuse-tcp         the module does not listen on its TCP port\n"
           "  card-after=MS      a card frame follows each answer MS milliseconds later (0: in its chunk)\n"
           "  silent-tcp         the module's TCP port answers no connect (it is never refused)\n"
           "  saves-other        the item is acknowledged, but kept one higher (an address's last octet,\n"
           "                     else the first value byte)\n"
           "Requests: discovery local-ip peer-ip gateway work-mode port baud-rate subnet-mask\n"
           "  read-config pppoe keep-alive id-config save device-id buzzer relay-set relay-read any\n"
           "For example: no-answer:read-config@2  late=300:discovery  close-after=3@1  refuse-tcp@2\n";
}

} // namespace rmt::sim
