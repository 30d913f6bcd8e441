#include "site/csv_text.h"

#include "site/json_text.h"
#include "site/terminal_text.h"

namespace rmt {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text begins with a formula start after none or more 's: csvCell()
// puts one ' more in front, so that a text of the user's own such as '=x
// reads back as it was, not as =x.
bool isGuarded(std::string_view text) {
    const std::size_t start = text.find_first_not_of('\'');
    return start != std::string_view::npos &&
           std::string_view("=+-@\t\r").find(text[start]) != std::string_view::npos;
}

// The cell without the ' that csvCell() put before a guarded start.
std::string unguarded(std::string cell) {
    if (cell.starts_with('\'') && isGuarded(cell))
        cell.erase(0, 1);
    return cell;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

CsvRowReader::CsvRowReader(std::string_view text) : m_text(text) {
    if (m_text.starts_with("\xEF\xBB\xBF"))
        m_at = 3;
}

bool CsvRowReader::next(CsvRow& row) {
    while (!m_error && m_at < m_text.size()) {
        row.line = m_line;
        row.cells.clear();
        if (!readRow(row))
            return false;
        if (row.cells.size() > 1 || !row.cells.front().empty() || m_quotedInRow)
            return true;
    }
    return false;
}

// One row up to and including its line end.
bool CsvRowReader::readRow(CsvRow& row) {
    m_quotedInRow = false;
    for (;;) {
        std::string cell;
        if (!readCell(cell))
            return false;
        row.cells.push_back(unguarded(std::move(cell)));
        if (m_at >= m_text.size())
            return true;
        const char c = m_text[m_at++];
        if (c == ',')
            continue;
        skipLineEnd(c);
        return true;
    }
}

bool CsvRowReader::readCell(std::string& cell) {
    const std::size_t start = m_at;
    while (m_at < m_text.size() && isBlank(m_text[m_at]))
        ++m_at;
    if (m_at < m_text.size() && m_text[m_at] == '"')
        return readQuoted(cell);
    m_at = start;
    while (m_at < m_text.size() && !isCellEnd(m_text[m_at])) {
        if (m_text[m_at] == '"') {
            m_error = "line " + std::to_string(m_line) +
                      ": a quote inside a cell that does not begin with one";
            return false;
        }
        if (!skipCharacter())
            return false;
    }
    cell = trimmed(m_text.substr(start, m_at - start));
    return true;
}

bool CsvRowReader::readQuoted(std::string& cell) {
    const int opened = m_line;
    m_quotedInRow = true;
    ++m_at;
    for (;;) {
        if (m_at >= m_text.size()) {
            m_error = "line " + std::to_string(opened) + ": a quote opened here is never closed";
            return false;
        }
        const char c = m_text[m_at];
        if (c == '"') {
            if (++m_at < m_text.size() && m_text[m_at] == '"') {
                cell += '"';
                ++m_at;
                continue;
            }
            break;
        }
        const std::size_t from = m_at;
        if (!skipCharacter())
            return false;
        if (c == '\n' || (c == '\r' && (m_at >= m_text.size() || m_text[m_at] != '\n')))
            ++m_line;
        cell += m_text.substr(from, m_at - from);
    }
    while (m_at < m_text.size() && isBlank(m_text[m_at]))
        ++m_at;
    if (m_at < m_text.size() && !isCellEnd(m_text[m_at])) {
        m_error = "line " + std::to_string(m_line) + ": text after the closing quote of a cell";
        return false;
    }
    return true;
}

// Past one character of a cell; an error for bytes that are not UTF-8,
// named as such rather than echoed.
bool CsvRowReader::skipCharacter() {
    const std::size_t length = utf8SequenceLength(m_text.substr(m_at));
    if (length == 0) {
        m_error = "line " + std::to_string(m_line) + ": text that is not UTF-8";
        return false;
    }
    m_at += length;
    return true;
}

bool CsvRowReader::isCellEnd(char c) {
    return c == ',' || c == '\n' || c == '\r';
}

void CsvRowReader::skipLineEnd(char c) {
    if (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n')
        ++m_at;
    ++m_line;
}

CsvTable parseCsv(std::string_view text) {
    CsvTable table;
    CsvRowReader reader(text);
    for (CsvRow row; reader.next(row);)
        table.rows.push_back(std::move(row));
    table.error = reader.error();
    return table;
}

std::string csvCell(std::string_view text, bool quoted) {
    const std::string guarded = (isGuarded(text) ? "'" : "") + fileText(text);
    const bool quote = quoted || guarded.find_first_of(",\"\r\n") != std::string::npos ||
                       (!guarded.empty() && (isBlank(guarded.front()) || isBlank(guarded.back())));
    if (!quote)
        return guarded;
    std::string cell = "\"";
    for (char c : guarded) {
        if (c == '"')
            cell += '"';
        cell += c;
    }
    return cell + "\"";
}

std::string csvLine(std::initializer_list<std::string_view> cells) {
    std::string line;
    bool first = true;
    for (std::string_view cell : cells) {
        line += (first ? "" : ",") + csvCell(cell);
        first = false;
    }
    return line + "\n";
}

} // namespace rmt
