#include "cli/apply_report.h"

#include <filesystem>

namespace rmt {

std::string ApplyReport::open(const std::string& path, const std::string& input) {
    std::error_code error;
    if (std::filesystem::equivalent(path, input, error))
        return "--report: " + path + " is the file the modules are read from";
    m_file.setFileName(QString::fromStdString(path));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return "cannot write the report file " + path + ": " + m_file.errorString().toStdString();
    return {};
}

std::string ApplyReport::begin(std::vector<ConfigItem> columns) {
    m_columns = std::move(columns);
    return put(asBuiltReportHeader(m_columns));
}

std::string ApplyReport::add(const AsBuilt& module) {
    return put(asBuiltReportRow(module, m_columns));
}

std::string ApplyReport::put(const std::string& line) {
    const QByteArray bytes = QByteArray::fromStdString(line);
    if (m_file.write(bytes) == bytes.size() && m_file.flush())
        return {};
    return "cannot write the report file " + m_file.fileName().toStdString() + ": " +
           m_file.errorString().toStdString();
}

} // namespace rmt
