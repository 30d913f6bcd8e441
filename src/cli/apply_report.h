// The report file of apply, its as-built record: its header, then one CSV
// line per module as its verdict is known, each flushed at once.
#pragma once

#include "site/as_built.h"

#include <QFile>
#include <string>

namespace rmt {

class ApplyReport {
public:
    // `input`: the file the modules are read from, which the report may not overwrite.
    // The problem, empty when the file is open.
    std::string open(const std::string& path, const std::string& input);
    bool isOpen() const { return m_file.isOpen(); }
    // `columns`: the items of the file (asBuiltColumns()). The problem,
    // empty when the header is in the file.
    std::string begin(std::vector<ConfigItem> columns);
    // The problem, empty when the line is in the file.
    std::string add(const AsBuilt& module);

private:
    std::string put(const std::string& line);
    QFile m_file;
    std::vector<ConfigItem> m_columns;
};

} // namespace rmt
