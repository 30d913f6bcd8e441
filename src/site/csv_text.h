// Comma-separated text: the rows of a file, and one line of cells to write.
//
// Read by hand: an apply file's errors name the line each row begins on,
// and a quoted cell may run over several lines. Of the CSV libraries Debian
// packages, libcsv hands over cells and row ends with no line, and
// fast-cpp-csv-parser (libfccp-dev) takes the number of columns at compile
// time, where the header names them. A quote inside an unquoted cell is an
// error here, not a character, so that a slip in the file is told.
//
// Every CSV the tool writes goes through csvCell(): a cell that begins with
// =, +, -, @, a tab or a CR (after none or more 's) gets a ' in front, so
// that a spreadsheet opening the file takes it as text, not as a formula a
// peer's text could make. The reader takes that ' off again, so that the
// apply files the tool writes read back as written (a port of -1 is still
// -1, and still refused as such).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rmt {

struct CsvRow {
    int line = 0; // where the row begins, counted from 1
    std::vector<std::string> cells;
};

struct CsvTable {
    std::vector<CsvRow> rows;
    std::optional<std::string> error; // names the line; rows are then incomplete
};

// Cells are separated by commas. A cell in double quotes may hold commas,
// line breaks and quotes written twice; blanks around an unquoted cell are
// dropped. Rows end at LF, CR LF or CR; blank rows are skipped, and a byte
// order mark at the start is ignored. A cell that csvCell() guarded loses
// its first ': so a ' that a file's author put before =, +, -, @, a tab or
// a CR is dropped too.
CsvTable parseCsv(std::string_view text);

// The same rows one at a time, so that a large file is checked as it is
// read rather than held whole as a table of cells.
class CsvRowReader {
public:
    explicit CsvRowReader(std::string_view text);
    // The next row that is not blank into `row`; false at the end or at an error.
    bool next(CsvRow& row);
    // Set once next() met an error; it names the line.
    const std::optional<std::string>& error() const { return m_error; }

private:
    bool readRow(CsvRow& row);
    bool readCell(std::string& cell);
    bool readQuoted(std::string& cell);
    bool skipCharacter();
    static bool isCellEnd(char c);
    void skipLineEnd(char c);

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
    bool m_quotedInRow = false;
    std::optional<std::string> m_error;
};

// One cell as written: the guard above, its other control characters and
// bytes that are not UTF-8 written out as terminalText() does (\x1b, \u009b;
// tab, CR and LF stay), then in quotes when it holds a comma, a quote, a
// line break or outer blanks, or always when `quoted` (RFC 4180).
std::string csvCell(std::string_view text, bool quoted = false);

// The cells joined by commas and ended by a line feed.
std::string csvLine(std::initializer_list<std::string_view> cells);

} // namespace rmt
