/*
 * Writes records as JSON lines or plain text. Rows, fields and text all pass through out(), which
 * flushes each one and drops whatever follows the first failure; complaints go straight to
 * standard error, so that failure can still be told.
 */
#include "cli/printer.h"

#include "cli/command_table.h"
#include "protocol/address_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace rmt {

bool beforeInAddressOrder(std::string_view ip, std::string_view other) {
    const auto a = ipv4QuadOf(ip), b = ipv4QuadOf(other);
    if (a && b)
        return *a < *b;
    // An address sorts before a text that is none. Two such texts give false both ways and so
    // count as equal, which keeps this a valid order for std::sort.
    return a && !b;
}

void Printer::out(const std::string& text) {
    if (m_outputFailed)
        return;
    // Each record reaches a pipe as it happens.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // A short record may only reach the buffer in fwrite(), so a full disk can first show at the
    // flush; both results have to be good.
    if (std::fflush(stdout) == 0 && written)
        return;
    m_outputFailed = true;
    complain(std::string("cannot write to standard output: ") + std::strerror(errno));
}

void Printer::row(const Record& record) {
    if (m_json)
        return out(jsonLine(record));
    if (std::string header = plainHeader(record); header != m_header) {
        out(header);
        m_header = std::move(header);
    }
    out(plainRow(record));
}

void Printer::fields(const Record& record) {
    out(m_json ? jsonLine(record) : plainFields(record));
}

void Printer::text(std::string_view text) {
    out(std::string(text));
}

void Printer::complain(std::string_view complaint) {
    const std::string line = std::string(kProgramName) + ": " + std::string(complaint) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace rmt
