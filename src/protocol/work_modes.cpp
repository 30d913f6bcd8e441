#include "protocol/work_modes.h"

#include <algorithm>
#include <array>

namespace rmt {

namespace {

constexpr std::array<WorkMode, 5> kModes{{
    {0x00, 0, "TCP server", "tcp-server", "Operation Mode: TCP Server", "TCP Server"},
    {0x01, 1, "TCP client", "tcp-client", "Operation Mode: TCP Clinet", "TCP Client"},
    {0x02, 3, "UDP server", "udp-server", "Operation Mode: UDP  Serve mode", "UDP serve"},
    {0x03, -1, "HTTP", "http", "Operation Mode:HTTP mode", ""},
    {0x04, 2, "UDP client", "udp-client", "Operation Mode: UDP Client mode", "UDP client"},
}};

constexpr int kEntries = 4;

template <typename Match> const WorkMode* find(Match match) {
    const auto at = std::find_if(kModes.begin(), kModes.end(), match);
    return at == kModes.end() ? nullptr : &*at;
}

std::array<std::string_view, kEntries> entryWords() {
    std::array<std::string_view, kEntries> words;
    for (const WorkMode& mode : kModes)
        if (mode.entry >= 0)
            words[std::size_t(mode.entry)] = mode.word;
    return words;
}

} // namespace

std::span<const WorkMode> workModes() {
    return kModes;
}

const WorkMode* workModeOfCode(std::uint8_t code) {
    return find([code](const WorkMode& mode) { return mode.code == code; });
}

const WorkMode* workModeOfEntry(int entry) {
    if (entry < 0)
        return nullptr;
    return find([entry](const WorkMode& mode) { return mode.entry == entry; });
}

const WorkMode* workModeOfWord(std::string_view word) {
    return find([word](const WorkMode& mode) { return mode.word == word; });
}

std::span<const std::string_view> workModeWords() {
    static const std::array<std::string_view, kEntries> words = entryWords();
    return words;
}

std::uint8_t workModeCode(int entry) {
    const WorkMode* mode = workModeOfEntry(entry);
    return mode ? mode->code : kModes[0].code;
}

int workModeEntry(std::uint8_t code) {
    const WorkMode* mode = workModeOfCode(code);
    return mode ? mode->entry : -1;
}

std::string workModeWord(std::uint8_t code) {
    if (const WorkMode* mode = workModeOfCode(code))
        return std::string(mode->word);
    return "unknown " + std::to_string(code);
}

} // namespace rmt
