// The commands and the options each takes, for the parser and the help alike.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rmt {

inline constexpr std::string_view kProgramName = "reader-module-cli";

struct OptionEntry {
    std::string name;      // without the leading "--"
    std::string valueName; // empty for a switch
    std::string description;
    bool repeats = false; // may be given more than once (site-test's --ip)
};

struct CommandEntry {
    std::string_view name;
    std::vector<std::string_view> forms; // the operands of each form: "MAC", ...
    std::string_view summary;
    std::vector<OptionEntry> options; // --json and --help not included
    std::vector<std::string_view> examples;
    std::vector<OptionEntry> columns = {}; // of the file a command reads, by name and values
};

std::span<const CommandEntry> commandEntries();
const CommandEntry* commandEntry(std::string_view name);
const OptionEntry* optionEntry(const CommandEntry& command, std::string_view name);

} // namespace rmt
