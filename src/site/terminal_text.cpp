/*
 * Copies text one UTF-8 sequence at a time, spelling control characters and malformed bytes as
 * visible escapes. Both public functions share this loop; a flag decides whether tab, CR, LF and
 * backslash pass unchanged.
 */
#include "site/terminal_text.h"

#include "site/json_text.h"

#include <cstdio>

namespace rmt {

namespace {

std::string escape(const char* format, unsigned code) {
    char text[8];
    std::snprintf(text, sizeof text, format, code);
    return text;
}

// `lineBreaks`: tab, CR, LF and the backslash stay as they are.
std::string escaped(std::string_view text, bool lineBreaks) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const std::size_t length = utf8SequenceLength(text);
        if (length == 0) {
            out += escape("\\x%02x", lead);
        } else if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            out += escape("\\u%04x", static_cast<unsigned char>(text[1])); // C1: 0xC2 0x80..0x9F
        } else if (lineBreaks && (lead == '\\' || lead == '\n' || lead == '\r' || lead == '\t')) {
            out += text.front();
        } else if (lead == '\\') {
            out += "\\\\";
        } else if (lead == '\n') {
            out += "\\n";
        } else if (lead == '\r') {
            out += "\\r";
        } else if (lead == '\t') {
            out += "\\t";
        } else if (lead < 0x20 || lead == 0x7F) {
            out += escape("\\x%02x", lead);
        } else {
            out.append(text.substr(0, length));
        }
        // A malformed byte has length 0; stepping over one byte keeps the loop moving.
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return out;
}

} // namespace

std::string terminalText(std::string_view text) {
    return escaped(text, false);
}

std::string fileText(std::string_view text) {
    return escaped(text, true);
}

} // namespace rmt
