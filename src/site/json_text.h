// JSON as the commands print it, written by nlohmann-json: one object per
// line, its keys in the order given, every string valid UTF-8 with every
// character escaped that must be.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace rmt {

// The value on one line, without a line feed. Each string is to have been
// made well-formed by wellFormedUtf8() first. DEL and the C1 controls are
// escaped as \u007f, \u0085 like the other control characters, which
// nlohmann-json leaves as they are, so that no record puts a raw control
// character on a terminal.
std::string jsonText(const nlohmann::ordered_json& value);

// The text with each byte that is not part of well-formed UTF-8 replaced by
// U+FFFD, one for each such byte (nlohmann-json's own replacement takes a
// sequence cut short at the end as one), so that the same text always
// prints the same.
std::string wellFormedUtf8(std::string_view text);

// The text as a JSON string, quotes included: jsonText of wellFormedUtf8.
std::string jsonString(std::string_view text);

// The length of the well-formed UTF-8 sequence that text begins with, 0 when
// it begins with none: a stray continuation byte, a truncated, overlong or
// surrogate sequence, or a code above U+10FFFF. Text must not be empty.
std::size_t utf8SequenceLength(std::string_view text);

} // namespace rmt
