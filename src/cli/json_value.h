// JSON text read into values, each with the line it begins on, for the files
// a batch is read from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rmt {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Flag, Number, String, Array, Object };
    Kind kind = Kind::Null;
    int line = 1;
    // A string's text (UTF-8), a number as written, "true" or "false".
    std::string text;
    std::vector<JsonValue> items;    // of an array
    std::vector<JsonMember> members; // of an object, in the order written
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

struct JsonParse {
    std::optional<JsonValue> value;
    std::string error; // "line N: ..." when there is no value
};

// One JSON value and nothing after it but blanks. Nesting deeper than 64, a
// key given twice in one object, text that is not UTF-8 and an escape for
// half a surrogate pair are refused.
JsonParse parseJson(std::string_view text);
// JSON values one after another, apart by blanks (one object a line, as
// read --json prints them), as the items of one array.
JsonParse parseJsonSequence(std::string_view text);

} // namespace rmt
