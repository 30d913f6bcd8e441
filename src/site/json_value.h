// JSON text read into values, each with the line it begins on, for the files
// a batch is read from.
//
// Read by hand, while the output is written by nlohmann-json: an apply
// file's errors name the line of the module's object and of the value that
// is wrong ("line 14, column port: ..."), and nlohmann-json (3.11) tells the
// place of a syntax error only, never where a value it read began. It also
// keeps the last of a key given twice, where a module that names an item
// twice is refused here, and turns numbers into binary, where a number is
// kept as written, so that its digits go through the same strict checks as
// the command line's.
#pragma once

#include <functional>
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

// The same, each item of the outermost array (or each value of the
// sequence) given to `onItem` as it is read instead of kept: the array then
// has no items. A large file is checked item by item, never held whole.
using JsonItemSink = std::function<void(JsonValue&&)>;
JsonParse parseJson(std::string_view text, const JsonItemSink& onItem);
JsonParse parseJsonSequence(std::string_view text, const JsonItemSink& onItem);

} // namespace rmt
