#include "cli/help_text.h"

#include <algorithm>

namespace rmt {

namespace {

constexpr std::size_t kColumn = 26; // where the descriptions begin
constexpr std::size_t kWidth = 79;

std::string commonOptions() {
    return "  --json                  one JSON object per line instead of plain text\n"
           "  -h, --help              show this help and exit\n";
}

std::string wrapped(std::string_view text, std::size_t indent, std::size_t firstColumn);

std::string exitStatuses() {
    return wrapped("Exit status: 0 success; 1 the module refused, did not answer or did not "
                   "verify, or standard output or the report could not be written; 2 refused "
                   "before anything was sent (the command line, or a file it names that cannot "
                   "be read or written); 3 the network could not be used (port held, no "
                   "adapter); 130 Ctrl+C cut it short, reader included.",
                   0, 0) +
           "\n";
}

// The text in lines that fit the width, each after `indent` blanks but the first.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t firstColumn) {
    std::string out;
    std::size_t column = firstColumn;
    while (!text.empty()) {
        const auto space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        if (column > indent && column + 1 + word.size() > kWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    return out;
}

// "  --name VALUE   description", or with another lead than "--".
std::string optionLine(const OptionEntry& option, std::string_view lead = "  --") {
    std::string head =
        std::string(lead) + option.name + (option.valueName.empty() ? "" : " " + option.valueName);
    if (head.size() + 2 > kColumn)
        head += "\n" + std::string(kColumn, ' ');
    else
        head.append(kColumn - head.size(), ' ');
    const std::size_t column = head.size() - (head.rfind('\n') + 1);
    return head + wrapped(option.description, kColumn, column) + "\n";
}

} // namespace

std::string programHelp() {
    std::string out = "Usage: " + std::string(kProgramName) +
                      " COMMAND [options]\n\n"
                      "Discover, configure and test card reader modules from a script.\n\n"
                      "Commands:\n";
    for (const CommandEntry& command : commandEntries()) {
        const auto end = command.summary.find(". ");
        const std::string_view summary =
            end == std::string_view::npos ? command.summary : command.summary.substr(0, end + 1);
        std::string head = "  " + std::string(command.name);
        head.append(kColumn - head.size(), ' ');
        out += head + wrapped(summary, kColumn, kColumn) + "\n";
    }
    out += "\nRun \"" + std::string(kProgramName) +
           " COMMAND --help\" for the options of a command.\n\n" + exitStatuses();
    return out;
}

std::string commandHelp(const CommandEntry& command) {
    std::string out;
    for (std::string_view form : command.forms)
        out += std::string(out.empty() ? "Usage: " : "       ") + std::string(kProgramName) + " " +
               std::string(command.name) + (form.empty() ? "" : " " + std::string(form)) +
               " [options]\n";
    out += "\n" + wrapped(command.summary, 0, 0) + "\n\nOptions:\n";
    for (const OptionEntry& option : command.options)
        out += optionLine(option);
    out += commonOptions();
    if (!command.columns.empty()) {
        out += "\nFile columns (the CSV header or JSON keys, in any case; empty writes nothing):\n";
        for (const OptionEntry& column : command.columns)
            out += optionLine(column, "  ");
    }
    out += command.examples.size() > 1 ? "\nExamples:\n" : "\nExample:\n";
    for (std::string_view example : command.examples)
        out += "  " + std::string(example) + "\n";
    return out + "\n" + exitStatuses();
}

} // namespace rmt
