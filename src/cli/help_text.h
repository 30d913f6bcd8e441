// The --help texts: the program's, listing the commands, and each command's
// with its options and an example.
#pragma once

#include "cli/command_table.h"

#include <string>

namespace rmt {

std::string programHelp();
std::string commandHelp(const CommandEntry& command);

} // namespace rmt
