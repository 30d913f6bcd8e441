// JSON as the commands print it: a string in quotes with every character
// escaped that must be, and one object per line.
#pragma once

#include <string>
#include <string_view>

namespace rmt {

// The text as a JSON string, quotes included. Control characters, quote and
// backslash are escaped; a byte that is not part of well-formed UTF-8 becomes
// U+FFFD, so the result is always valid JSON.
std::string jsonString(std::string_view text);

// The length of the well-formed UTF-8 sequence that text begins with, 0 when
// it begins with none: a stray continuation byte, a truncated, overlong or
// surrogate sequence, or a code above U+10FFFF. Text must not be empty.
std::size_t utf8SequenceLength(std::string_view text);

} // namespace rmt
