// The words after a command's name taken apart into its operands and the
// options given, with CLI11 fed the command's options from the command table.
//
// What CLI11 does: it matches each "--name" and "--name=value" to an option
// of the table, takes an option's value from the next word when it is not
// after "=" (even a word that begins with "-", such as -1), ends the options
// at "--", gathers the operands in their order (a lone "-" is one), keeps the
// words it does not know and the order the options came in.
//
// What is kept by hand, and why:
// - The command is the first word, looked up in the table (invocation.cpp).
//   CLI11's subcommands would take a later word that names a command, such as
//   the relay action "read", for a second command.
// - --help is looked for before the parse (invocation.cpp): help wins over any
//   fault on the line, and CLI11 looks at its help flag only once the whole
//   line is parsed, after the faults it throws on the way.
// - "--name=" with nothing after "=": CLI11 takes it for "--name" and would
//   use the next word as the value; the empty value is handed on instead, so
//   that the option's own check refuses it by name.
// - Every refusal is said in the program's own words ("--port needs a value:
//   PORT", "unknown option \"--fields\" for discover", "--port is given
//   twice", "--fields takes no value"): CLI11's error and its lists of
//   unknown words and of the order are read, and its messages never shown.
//   A switch given "=true", or "=" and nothing, is the switch; any other
//   value is refused.
// - Values stay text here: the options' checks (value_checks.h, whole_number.h)
//   read them strictly, where CLI11's converters would take "1e3" or "+80".
#pragma once

#include "cli/command_table.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rmt {

struct GivenOption {
    std::string name;  // without the leading "--"
    std::string value; // empty for a switch
};

struct CommandWords {
    std::vector<std::string> operands;
    std::vector<GivenOption> options; // in the order given, --json not among them
    bool json = false;
    std::optional<std::string> refusal; // what was wrong with the words, when something was
};

// "; did you mean \"apply\"?" for a mistyped word, the one name of `names`
// within two letters of it (a letter left out, added, changed or two
// swapped); empty when none or more than one is that close.
std::string didYouMean(std::string_view word, std::span<const std::string> names);

// `words`: what follows the command's name on the line.
CommandWords commandWords(const CommandEntry& command, std::span<const std::string> words);

} // namespace rmt
