#include "cli/bash_completion.h"

#include "site/codec_write_items.h"
#include "cli/command_table.h"

#include <span>

namespace rmt {

namespace {

std::string words(std::span<const std::string_view> list) {
    std::string out;
    for (std::string_view word : list)
        out += (out.empty() ? "" : " ") + std::string(word);
    return out;
}

// The values an option takes from a fixed list, empty for any other.
std::string valuesOf(std::string_view option) {
    if (option == "mode")
        return words(workModeWords());
    if (option == "baud-rate")
        return words(baudRates());
    if (option == "keep-alive")
        return words(switchNames());
    if (option == kAssignName)
        return words(assignNames());
    if (option == "until") // site-test's; a time is typed
        return "all-passed";
    return {};
}

std::string reply(const std::string& wordList) {
    return "COMPREPLY=($(compgen -W \"" + wordList + "\" -- \"$cur\"))";
}

// The files and directories that begin with the word, each name one reply
// however many blanks it holds; as file names, so that bash quotes them, puts
// a "/" after a directory and no blank, and the user can go on into it.
constexpr std::string_view kFiles =
    "mapfile -t COMPREPLY < <(compgen -f -- \"$cur\"); compopt -o filenames";

} // namespace

std::string bashCompletionScript() {
    std::string commands;
    std::string optionCases;
    std::string valueCases;
    std::string valueOptions;
    for (const CommandEntry& command : commandEntries()) {
        commands += std::string(command.name) + " ";
        std::string options = "--json --help";
        for (const OptionEntry& option : command.options) {
            options += " --" + option.name;
            if (!option.valueName.empty() &&
                valueOptions.find(" --" + option.name + " ") == std::string::npos) {
                valueOptions += " --" + option.name + " ";
                const std::string values = valuesOf(option.name);
                const std::string action = option.valueName == "FILE" ? std::string(kFiles)
                                           : values.empty()           ? "COMPREPLY=()"
                                                                      : reply(values);
                valueCases += "        --" + option.name + ") " + action + "; return ;;\n";
            }
        }
        optionCases +=
            "        " + std::string(command.name) + ") options=\"" + options + "\" ;;\n";
    }
    const std::string program(kProgramName);
    return "# bash completion for " + program +
           "\n"
           "_reader_module_cli() {\n"
           "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
           "    local options=\"\"\n"
           "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
           "        " +
           reply(commands + "help --help --version") +
           "\n"
           "        return\n"
           "    fi\n"
           "    if [ \"${COMP_WORDS[1]}\" = help ]; then\n"
           "        [ \"$COMP_CWORD\" -eq 2 ] && " +
           reply(commands) +
           "\n"
           "        return\n"
           "    fi\n"
           // bash splits "--mode=tc" at the "=": the option is the word before
           // it; right after the "=" the word is the "=" itself.
           "    if [ \"$cur\" = = ]; then\n"
           "        cur=\"\"\n"
           "    elif [ \"$prev\" = = ] && [ \"$COMP_CWORD\" -ge 3 ]; then\n"
           "        prev=\"${COMP_WORDS[COMP_CWORD-2]}\"\n"
           "    fi\n"
           "    case \"$prev\" in\n"
           "        '>'|'>>'|'<'|'2>'|'&>'|'>|') " +
           std::string(kFiles) + "; return ;;\n" + valueCases +
           "    esac\n"
           "    case \"${COMP_WORDS[1]}\" in\n" +
           optionCases +
           "        *) return ;;\n"
           "    esac\n"
           "    if [[ \"$cur\" == -* ]]; then\n"
           "        " +
           reply("$options") +
           "\n"
           "    elif [ \"${COMP_WORDS[1]}\" = apply ]; then\n"
           "        " +
           std::string(kFiles) +
           "\n"
           "    elif [ \"${COMP_WORDS[1]}\" = relay ] && [ \"$COMP_CWORD\" -eq 3 ]; then\n"
           "        " +
           reply("1 2 3 4 5 6 7 8 all-on all-off refresh") +
           "\n"
           "    elif [ \"${COMP_WORDS[1]}\" = relay ] && [ \"$COMP_CWORD\" -eq 4 ] &&\n"
           "         [[ \"${COMP_WORDS[3]}\" == [1-8] ]]; then\n"
           "        " +
           reply("on off read") +
           "\n"
           "    fi\n"
           "}\n"
           // Where the script offers nothing, bash's own file names are offered.
           "complete -o default -F _reader_module_cli " +
           program + "\n";
}

} // namespace rmt
