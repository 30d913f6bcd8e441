// Where a command's records and complaints go: records to standard output,
// as one JSON object per line or as plain aligned text, complaints to
// standard error.
#pragma once

#include "site/records.h"

#include <string>
#include <string_view>

namespace rmt {

// Rows of modules go in the order of their addresses, taken as numbers
// (127.0.0.9 before 127.0.0.10); a text that is no address goes last.
bool beforeInAddressOrder(std::string_view ip, std::string_view other);

class Printer {
public:
    explicit Printer(bool json) : m_json(json) {}
    bool json() const { return m_json; }
    // One row of a table; plain text puts the column heads above the first
    // row and above each row whose columns differ from the row before.
    void row(const Record& record);
    // A record on its own; plain text shows one field a line.
    void fields(const Record& record);
    // Text as it is, plain output only (the window's lines of a record).
    void text(std::string_view text);
    // "reader-module-cli: " and the complaint, on standard error.
    void complain(std::string_view complaint);
    // Standard output refused a record (a full disk, a closed pipe): the
    // command fails, told once on standard error.
    bool outputFailed() const { return m_outputFailed; }

private:
    void out(const std::string& text);
    bool m_json;
    bool m_outputFailed = false;
    std::string m_header; // of the last row printed
};

} // namespace rmt
