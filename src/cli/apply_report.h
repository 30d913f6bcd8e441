// The report file of apply: its header, then one CSV line per module as
// its verdict is known, each flushed at once.
#pragma once

#include "engines/module_write.h"

#include <QFile>
#include <string>

namespace rmt {

class ApplyReport {
public:
    // `input`: the file the modules are read from, which the report may not overwrite.
    // The problem, empty when the file is open.
    std::string open(const std::string& path, const std::string& input);
    bool isOpen() const { return m_file.isOpen(); }
    // The problem, empty when the header is in the file.
    std::string begin();
    // The problem, empty when the line is in the file.
    std::string add(const std::string& mac, const Verdict& verdict);

private:
    std::string put(const std::string& line);
    QFile m_file;
};

} // namespace rmt
