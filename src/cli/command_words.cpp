#include "cli/command_words.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>

namespace rmt {

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The words as CLI11 takes them, last word first: "--name=" of an option
// with a value becomes "--name" and an empty word (see the header).
std::vector<std::string> reversedWords(const CommandEntry& command,
                                       std::span<const std::string> words) {
    std::vector<std::string> out;
    bool onlyOperands = false;
    for (const std::string& word : words) {
        onlyOperands = onlyOperands || word == "--";
        const OptionEntry* option =
            !onlyOperands && word.starts_with("--") && word.ends_with("=")
                ? optionEntry(command, std::string_view(word).substr(2, word.size() - 3))
                : nullptr;
        if (option && !option->valueName.empty()) {
            out.push_back(word.substr(0, word.size() - 1));
            out.emplace_back();
        } else {
            out.push_back(word);
        }
    }
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

namespace {

// The optimal string alignment distance: a swap of two neighbours counts one.
std::size_t typingDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

} // namespace

std::string didYouMean(std::string_view word, std::span<const std::string> names) {
    constexpr std::size_t kNearest = 2;
    const std::string* near = nullptr;
    for (const std::string& name : names) {
        if (typingDistance(word, name) > kNearest || name.size() <= kNearest)
            continue;
        if (near)
            return {};
        near = &name;
    }
    return near ? "; did you mean \"" + *near + "\"?" : std::string();
}

CommandWords commandWords(const CommandEntry& command, std::span<const std::string> words) {
    CLI::App app{std::string(command.summary), std::string(command.name)};
    app.set_help_flag(); // looked for before the parse
    app.allow_extras();  // unknown words are refused below, in the program's words
    CLI::Option* json = app.add_flag("--json");
    std::map<const CLI::Option*, const OptionEntry*> entries;
    for (const OptionEntry& option : command.options) {
        CLI::Option* added = option.valueName.empty() ? app.add_flag("--" + option.name)
                                                      : app.add_option("--" + option.name);
        added->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        entries.emplace(added, &option);
    }
    // Every operand, one by one: CLI11 fills a positional while it has fewer
    // than it expects, and an option that allows extra arguments would split
    // an operand such as "[a,b]" at its commas.
    constexpr int kMostOperands = CLI::detail::expected_max_vector_size - 1;
    CLI::Option* operands = app.add_option("operands")
                                ->expected(kMostOperands, kMostOperands)
                                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    CommandWords out;
    std::vector<std::string> reversed = reversedWords(command, words);
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch&) {
        // The line ended where the value of its last word was due.
        const std::string& last = words.back();
        const OptionEntry* option = optionEntry(
            command, std::string_view(last).substr(std::min<std::size_t>(2, last.size())));
        out.refusal = last + " needs a value: " + (option ? option->valueName : "VALUE");
        return out;
    } catch (const CLI::ParseError& error) {
        out.refusal = error.what();
        return out;
    }
    for (const std::string& word : app.remaining()) {
        if (word == "--")
            continue; // the end of the options
        std::vector<std::string> names{"--json", "--help"};
        for (const OptionEntry& option : command.options)
            names.push_back("--" + option.name);
        const std::string given = word.substr(0, word.find('='));
        out.refusal = "unknown option " + inQuotes(given) + " for " + std::string(command.name) +
                      didYouMean(given, names);
        return out;
    }
    out.operands = operands->results();
    std::map<const CLI::Option*, std::size_t> taken; // the results read of each option
    for (const CLI::Option* option : app.parse_order()) {
        const std::size_t index = taken[option]++;
        const std::string& value = option->results()[index];
        if (option == json) {
            if (value != "true") {
                out.refusal = "--json takes no value";
                return out;
            }
            out.json = true;
            continue;
        }
        const auto entry = entries.find(option);
        if (entry == entries.end())
            continue; // an operand
        const OptionEntry& given = *entry->second;
        if (index > 0 && !given.repeats) {
            out.refusal = "--" + given.name + " is given twice";
            return out;
        }
        if (given.valueName.empty() && value != "true") {
            out.refusal = "--" + given.name + " takes no value";
            return out;
        }
        out.options.push_back({given.name, given.valueName.empty() ? std::string() : value});
    }
    return out;
}

} // namespace rmt
