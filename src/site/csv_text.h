// Comma-separated text: the rows of a file, and one line of cells to write.
//
// Read by hand: an apply file's errors name the line each row begins on,
// and a quoted cell may run over several lines. Of the CSV libraries Debian
// packages, libcsv hands over cells and row ends with no line, and
// fast-cpp-csv-parser (libfccp-dev) takes the number of columns at compile
// time, where the header names them. A quote inside an unquoted cell is an
// error here, not a character, so that a slip in the file is told.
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
// order mark at the start is ignored.
CsvTable parseCsv(std::string_view text);

// The cells joined by commas and ended by a line feed; a cell that holds a
// comma, a quote, a line break or outer blanks goes in quotes.
std::string csvLine(std::initializer_list<std::string_view> cells);

} // namespace rmt
