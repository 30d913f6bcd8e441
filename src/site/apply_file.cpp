#include "site/apply_file.h"

#include "site/csv_text.h"
#include "site/excerpt.h"
#include "site/json_value.h"
#include "site/macs_seen.h"
#include "site/value_checks.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_set>

namespace rmt {

namespace {

constexpr std::string_view kMacName = "mac";

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

bool isJson(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '[' || text[first] == '{');
}

// Names are taken in any case: "MAC,IP,Port" is "mac,ip,port".
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The separator of a header that a spreadsheet wrote with another one than
// the comma (";" in many locales, a tab): the whole header is one cell then.
std::string otherSeparator(const std::vector<std::string>& header) {
    if (header.size() != 1)
        return {};
    for (std::string_view separator : {";", "\t", "|"})
        if (header.front().find(separator) != std::string::npos)
            return separator == "\t" ? "a tab" : std::string(separator);
    return {};
}

std::string at(int line, std::string_view column) {
    return "line " + std::to_string(line) + ", column " + excerpt(column) + ": ";
}

// The fault with at most the quoted part of the value.
std::string faultText(InputFault fault) {
    fault.text = excerpt(fault.text);
    return describeFault(fault);
}

std::string macFault(int line, std::string_view column, std::string_view text) {
    return at(line, column) + "\"" + excerpt(text) +
           "\" is not a MAC; it takes six hexadecimal pairs joined by \"-\", such as "
           "00-90-A0-00-00-01";
}

// One value of a module as the file gives it, CSV cell or JSON member alike.
struct Entry {
    std::string_view name;
    int line = 0;
    std::optional<std::string> text; // nullopt: no item (an empty cell, null)
    bool usable = true;              // false for a JSON array or object
};

// A module's row or object: where it begins, its MAC and its other values.
struct ModuleEntries {
    int line = 0;
    Entry mac;
    std::vector<Entry> items;
};

// Checks the module's MAC and values as the window checks its input and adds
// it, unless its MAC came before; the error otherwise.
std::string addModule(ApplyFile& file, MacsSeen& seen, const ModuleEntries& entries) {
    ApplyModule module;
    module.line = entries.line;
    const auto mac =
        entries.mac.usable && entries.mac.text ? PackedMac::of(*entries.mac.text) : std::nullopt;
    if (!mac)
        return macFault(entries.mac.line, kMacName, entries.mac.text.value_or(""));
    module.mac = *mac;
    for (const Entry& entry : entries.items) {
        if (isRecordOnlyName(entry.name))
            continue;
        if (!entry.usable)
            return at(entry.line, entry.name) + "takes a text or a number, not an array or object";
        if (!entry.text)
            continue;
        if (auto fault = setNamedValue(module.items, entry.name, *entry.text))
            return at(entry.line, entry.name) + faultText(*fault);
    }
    if (auto fault = hostAddressFault(module.items))
        return "line " + std::to_string(module.line) + ", column ip: " + faultText(*fault);
    if (const ApplyModule* earlier = seen.find(module.mac))
        return "line " + std::to_string(module.line) + ": " + mac->text() + " is already on line " +
               std::to_string(earlier->line);
    if (module.items.empty())
        return "line " + std::to_string(module.line) + ": " + mac->text() + " has no item to write";
    file.modules.push_back(std::move(module));
    seen.addLast();
    return {};
}

// The header's fault: a lone cell with another separator, a name twice, an
// unknown name, no mac column; empty when there is none. Its names are made
// lower case, and `macColumn` is where mac is.
std::string headerFault(CsvRow& header, std::size_t& macColumn) {
    if (const std::string separator = otherSeparator(header.cells); !separator.empty())
        return "line " + std::to_string(header.line) + ": the cells are separated by \"" +
               separator +
               "\"; apply takes CSV separated by commas, such as mac,ip,port (save the "
               "file as comma-separated)";
    macColumn = header.cells.size();
    std::unordered_set<std::string_view> names;
    for (std::size_t c = 0; c < header.cells.size(); ++c) {
        std::string& name = header.cells[c];
        name = lowerCase(name);
        if (!names.insert(name).second)
            return at(header.line, name) + "the column is named twice";
        if (name == kMacName) {
            macColumn = c;
        } else if (isRecordOnlyName(name)) {
            continue;
        } else if (auto fault = checkName(name)) {
            fault->field = "Column"; // the fault quotes the name
            fault->accepts = std::string(kMacName) + ", " + fault->accepts;
            return "line " + std::to_string(header.line) + ": " + faultText(*fault);
        }
    }
    if (macColumn == header.cells.size())
        return "line " + std::to_string(header.line) + ": the header has no mac column";
    return {};
}

// The row checked and its module added; the fault otherwise.
std::string addRow(ApplyFile& file, MacsSeen& seen, const CsvRow& header, std::size_t macColumn,
                   const CsvRow& row) {
    if (row.cells.size() != header.cells.size())
        return "line " + std::to_string(row.line) + ": " + std::to_string(row.cells.size()) +
               " cells where the header has " + std::to_string(header.cells.size());
    ModuleEntries entries{row.line, {kMacName, row.line, row.cells[macColumn]}, {}};
    for (std::size_t c = 0; c < row.cells.size(); ++c)
        if (c != macColumn)
            entries.items.push_back(
                {header.cells[c], row.line,
                 row.cells[c].empty() ? std::nullopt : std::optional(row.cells[c])});
    return addModule(file, seen, entries);
}

// The most modules `text` can hold, each begun by an `opener`: room for them
// at once, so that the modules of a large file are not moved as they grow.
// Each names a MAC of 17 characters, so lines without one get no more room
// than MACs could fill.
std::size_t mostModules(std::string_view text, char opener) {
    const auto openers = std::size_t(std::count(text.begin(), text.end(), opener));
    return std::min(openers + 1, text.size() / 18 + 1);
}

// Each row is checked as it is parsed, so that the file is never held as a
// table of cells. A fault of the CSV itself further on is still told before
// the first fault of a value, as when the whole file was parsed first.
ApplyFile readCsv(std::string_view text) {
    ApplyFile file;
    file.modules.reserve(mostModules(text, '\n'));
    MacsSeen seen(file.modules);
    CsvRowReader reader(text);
    CsvRow header;
    if (!reader.next(header)) {
        file.error = reader.error().value_or("line 1: the header row is missing");
        return file;
    }
    std::size_t macColumn = 0;
    file.error = headerFault(header, macColumn);
    for (CsvRow row; reader.next(row);)
        if (file.error.empty())
            file.error = addRow(file, seen, header, macColumn, row);
    if (reader.error())
        file.error = *reader.error();
    return file;
}

// A JSON value as the text of an item: a string as it is, a number as
// written, true and false as on and off; nullopt for null.
std::optional<std::string> itemText(const JsonValue& value, bool& usable) {
    usable = true;
    switch (value.kind) {
    case JsonValue::Kind::Null:
        return std::nullopt;
    case JsonValue::Kind::Flag:
        return std::string(value.text == "true" ? "on" : "off");
    case JsonValue::Kind::String:
    case JsonValue::Kind::Number:
        return value.text;
    default:
        usable = false;
        return std::nullopt;
    }
}

// The object checked and its module added; the fault otherwise.
std::string addObject(ApplyFile& file, MacsSeen& seen, const JsonValue& object) {
    if (object.kind != JsonValue::Kind::Object)
        return "line " + std::to_string(object.line) +
               ": each module is an object such as {\"mac\": \"00-90-A0-00-00-01\", "
               "\"port\": 50000}";
    std::vector<std::string> keys;
    for (const JsonMember& member : object.members)
        keys.push_back(lowerCase(member.key));
    const auto macKey = std::find(keys.begin(), keys.end(), kMacName);
    const auto mac = object.members.begin() + (macKey - keys.begin());
    if (mac == object.members.end())
        return "line " + std::to_string(object.line) + ": the module has no mac key";
    const bool macIsText = mac->value.kind == JsonValue::Kind::String;
    ModuleEntries entries{object.line, {kMacName, mac->value.line, mac->value.text, macIsText}, {}};
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k] == kMacName)
            continue;
        const JsonMember& member = object.members[k];
        bool usable = false;
        std::optional<std::string> text = itemText(member.value, usable);
        entries.items.push_back({keys[k], member.value.line, std::move(text), usable});
    }
    return addModule(file, seen, entries);
}

// Each object is checked as it is parsed, as the rows of a CSV file are; a
// syntax fault further on is still told first.
ApplyFile readJson(std::string_view text) {
    ApplyFile file;
    file.modules.reserve(mostModules(text, '{'));
    MacsSeen seen(file.modules);
    std::string fault;
    const auto check = [&](JsonValue&& object) {
        if (fault.empty())
            fault = addObject(file, seen, object);
    };
    const bool lines = text[text.find_first_not_of(" \t\r\n")] == '{';
    const JsonParse parse = lines ? parseJsonSequence(text, check) : parseJson(text, check);
    if (!parse.value)
        file.error = parse.error;
    else if (parse.value->kind != JsonValue::Kind::Array)
        file.error = "line " + std::to_string(parse.value->line) +
                     ": the file is to be an array of modules, such as [{\"mac\": "
                     "\"00-90-A0-00-00-01\", \"port\": 50000}]";
    else
        file.error = fault;
    return file;
}

} // namespace

std::string tooLong() {
    return "the file is larger than 10 MB (" + std::to_string(kMostApplyFileBytes) +
           " bytes), the most apply takes";
}

ApplyFile readApplyFile(std::string_view text) {
    if (text.size() > kMostApplyFileBytes)
        return {{}, tooLong()};
    text = withoutByteOrderMark(text);
    ApplyFile file = isJson(text) ? readJson(text) : readCsv(text);
    if (file.error.empty() && file.modules.empty())
        file.error = "the file names no module";
    if (!file.error.empty())
        file.modules.clear();
    return file;
}

} // namespace rmt
