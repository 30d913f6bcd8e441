// The bash completion script of the program, made from the command table so
// that it offers exactly the commands, options and values the parser takes.
#pragma once

#include <string>

namespace rmt {

std::string bashCompletionScript();

} // namespace rmt
