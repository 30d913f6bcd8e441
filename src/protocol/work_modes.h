// The module's work modes, each defined here once: the code the record and
// the WorkMode item carry, the entry of the window's Mode list, the name the
// preview and the logs show, the word of the command line and of its
// records, and the lines the record and the acknowledgement show.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The core has no Qt; lupdate reads the window's texts by this marker.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace rmt {

struct WorkMode {
    std::uint8_t code;
    int entry;                        // place in the Mode list; -1 for a mode it does not offer
    std::string_view name;            // "TCP server"
    std::string_view word;            // "tcp-server"
    std::string_view recordLine;      // the record's line: "Operation Mode: TCP Server"
    std::string_view acknowledgement; // the status once the module took the item: "TCP Server"
};

// The Mode list as the window shows it, its entries joined by "|" in entry
// order, translated in the context "WindowText".
inline constexpr const char* kWorkModeList =
    QT_TRANSLATE_NOOP("WindowText", "TCP Serve|TCP Client|UDP Client|UDP Serve");

// Every mode a record can name, by code: 0 TCP server, 1 TCP client, 2 UDP
// server, 3 HTTP, 4 UDP client.
std::span<const WorkMode> workModes();
const WorkMode* workModeOfCode(std::uint8_t code);
// The mode of a Mode list entry; nullptr for none (-1) or a place beyond the list.
const WorkMode* workModeOfEntry(int entry);
const WorkMode* workModeOfWord(std::string_view word);

// The words of the modes the list offers, in entry order: what a write takes.
std::span<const std::string_view> workModeWords();

// The code the WorkMode item carries for an entry (00, TCP server, for
// none), and the entry that sends a code (-1 for none: HTTP, unknown codes).
std::uint8_t workModeCode(int entry);
int workModeEntry(std::uint8_t code);

// The record's word for a code: tcp-server, ..., http, or "unknown" and the code.
std::string workModeWord(std::uint8_t code);

} // namespace rmt
