#include "site/json_value.h"

#include "site/excerpt.h"
#include "site/json_text.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace rmt {

namespace {

constexpr int kDeepest = 64;

class JsonReader {
public:
    explicit JsonReader(std::string_view text, const JsonItemSink& onItem = {})
        : m_text(text), m_onItem(onItem) {}

    JsonParse readSequence() {
        JsonParse parse;
        JsonValue all;
        all.kind = JsonValue::Kind::Array;
        for (skipBlanks(); !atEnd(); skipBlanks()) {
            JsonValue value;
            if (!readValue(value, 1)) {
                parse.error = "line " + std::to_string(m_errorLine) + ": " + m_error;
                return parse;
            }
            keep(all, std::move(value));
        }
        parse.value = std::move(all);
        return parse;
    }

    JsonParse read() {
        JsonParse parse;
        JsonValue value;
        if (readValue(value, 0)) {
            skipBlanks();
            if (m_at < m_text.size())
                fail("text after the end of the JSON value");
            else
                parse.value = std::move(value);
        }
        if (!parse.value)
            parse.error = "line " + std::to_string(m_errorLine) + ": " + m_error;
        return parse;
    }

private:
    // An item of the outermost array: to the sink when there is one, so that
    // the array is never held whole.
    void keep(JsonValue& array, JsonValue&& item) {
        if (m_onItem)
            m_onItem(std::move(item));
        else
            array.items.push_back(std::move(item));
    }

    bool fail(std::string why) {
        if (m_error.empty()) {
            m_error = std::move(why);
            m_errorLine = m_line;
        }
        return false;
    }

    void skipBlanks() {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++m_at;
        }
    }

    bool atEnd() const { return m_at >= m_text.size(); }

    bool readValue(JsonValue& value, int depth) {
        skipBlanks();
        value.line = m_line;
        if (atEnd())
            return fail("a value is missing at the end of the text");
        const char c = m_text[m_at];
        if (c == '{' || c == '[') {
            if (depth >= kDeepest)
                return fail("nested deeper than " + std::to_string(kDeepest));
            return c == '{' ? readObject(value, depth) : readArray(value, depth);
        }
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            return readString(value.text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind = JsonValue::Kind::Number;
            return readNumber(value.text);
        }
        for (const auto& [word, kind] :
             {std::pair{"true", JsonValue::Kind::Flag}, std::pair{"false", JsonValue::Kind::Flag},
              std::pair{"null", JsonValue::Kind::Null}}) {
            if (m_text.substr(m_at).starts_with(word)) {
                m_at += std::string_view(word).size();
                value.kind = kind;
                if (kind == JsonValue::Kind::Flag)
                    value.text = word;
                return true;
            }
        }
        return fail("no JSON value begins here");
    }

    bool readArray(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Array;
        ++m_at;
        skipBlanks();
        if (!atEnd() && m_text[m_at] == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            JsonValue item;
            if (!readValue(item, depth + 1))
                return false;
            if (depth == 0)
                keep(value, std::move(item));
            else
                value.items.push_back(std::move(item));
            if (!readSeparator(']'))
                return false;
            if (m_closed)
                return true;
        }
    }

    bool readObject(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Object;
        std::unordered_set<std::string> keys;
        ++m_at;
        skipBlanks();
        if (!atEnd() && m_text[m_at] == '}') {
            ++m_at;
            return true;
        }
        for (;;) {
            skipBlanks();
            if (atEnd() || m_text[m_at] != '"')
                return fail("a key in double quotes is expected");
            JsonMember member;
            if (!readString(member.key))
                return false;
            if (!keys.insert(member.key).second)
                return fail("the key \"" + excerpt(member.key) + "\" is given twice");
            skipBlanks();
            if (atEnd() || m_text[m_at] != ':')
                return fail("a \":\" is expected after the key");
            ++m_at;
            if (!readValue(member.value, depth + 1))
                return false;
            value.members.push_back(std::move(member));
            if (!readSeparator('}'))
                return false;
            if (m_closed)
                return true;
        }
    }

    // After an item: "," for another one, or the closing bracket.
    bool readSeparator(char closing) {
        skipBlanks();
        m_closed = false;
        if (!atEnd() && m_text[m_at] == ',') {
            ++m_at;
            return true;
        }
        if (!atEnd() && m_text[m_at] == closing) {
            ++m_at;
            m_closed = true;
            return true;
        }
        return fail(std::string("a \",\" or \"") + closing + "\" is expected");
    }

    bool readNumber(std::string& text) {
        const std::size_t start = m_at;
        const auto digits = [this] {
            const std::size_t from = m_at;
            while (!atEnd() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
                ++m_at;
            return m_at - from;
        };
        if (m_text[m_at] == '-')
            ++m_at;
        const std::size_t whole = digits();
        if (whole == 0 || (whole > 1 && m_text[m_at - whole] == '0'))
            return fail("a number is not written as JSON writes it");
        if (!atEnd() && m_text[m_at] == '.') {
            ++m_at;
            if (digits() == 0)
                return fail("a number is not written as JSON writes it");
        }
        if (!atEnd() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            ++m_at;
            if (!atEnd() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
                ++m_at;
            if (digits() == 0)
                return fail("a number is not written as JSON writes it");
        }
        text = std::string(m_text.substr(start, m_at - start));
        return true;
    }

    std::optional<std::uint32_t> hex4() {
        if (m_text.size() - m_at < 4)
            return std::nullopt;
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return std::nullopt;
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return code;
    }

    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool readEscape(std::string& out) {
        if (atEnd())
            return fail("a string is never closed");
        const char c = m_text[m_at++];
        constexpr std::string_view kFrom = "\"\\/bfnrt";
        constexpr std::string_view kTo = "\"\\/\b\f\n\r\t";
        if (const auto at = kFrom.find(c); at != std::string_view::npos) {
            out += kTo[at];
            return true;
        }
        if (c != 'u')
            return fail("an unknown escape in a string");
        auto code = hex4();
        if (!code)
            return fail("\\u is not followed by four hexadecimal digits");
        if (*code >= 0xDC00 && *code <= 0xDFFF)
            return fail("an escape for half a surrogate pair");
        if (*code >= 0xD800 && *code <= 0xDBFF) {
            if (!m_text.substr(m_at).starts_with("\\u"))
                return fail("an escape for half a surrogate pair");
            m_at += 2;
            const auto low = hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF)
                return fail("an escape for half a surrogate pair");
            *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(out, *code);
        return true;
    }

    bool readString(std::string& out) {
        ++m_at;
        for (;;) {
            if (atEnd())
                return fail("a string is never closed");
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c < 0x20)
                return fail("a line break or control character inside a string");
            if (c == '\\') {
                ++m_at;
                if (!readEscape(out))
                    return false;
                continue;
            }
            const std::size_t length = utf8SequenceLength(m_text.substr(m_at));
            if (length == 0)
                return fail("text that is not UTF-8");
            out.append(m_text.substr(m_at, length));
            m_at += length;
        }
    }

    std::string_view m_text;
    JsonItemSink m_onItem;
    std::size_t m_at = 0;
    int m_line = 1;
    bool m_closed = false;
    std::string m_error;
    int m_errorLine = 1;
};

} // namespace

JsonParse parseJson(std::string_view text) {
    return JsonReader(text).read();
}

JsonParse parseJsonSequence(std::string_view text) {
    return JsonReader(text).readSequence();
}

JsonParse parseJson(std::string_view text, const JsonItemSink& onItem) {
    return JsonReader(text, onItem).read();
}

JsonParse parseJsonSequence(std::string_view text, const JsonItemSink& onItem) {
    return JsonReader(text, onItem).readSequence();
}

} // namespace rmt
