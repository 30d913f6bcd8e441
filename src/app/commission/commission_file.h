// The commissioning window's files: the new values read from and written to
// an apply file (CSV or JSON, as `reader-module-cli apply` takes it), the
// settings read from the modules, and the report of a write as CSV.
#pragma once

#include "app/commission/commission_table.h"
#include "config/codec_block.h"

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace rmt {

struct LoadOutcome {
    QString error;        // the file was not read; nothing was filled
    int filled = 0;       // rows whose new values the file gave
    QStringList unlisted; // MACs of the file that no row has
    QStringList notShown; // items of the file the table has no column for, not taken
};

// Fills the new values of each row whose MAC the file names (the values it
// gives; the others empty).
LoadOutcome loadApplyText(CommissionTable& table, std::string_view text);

// How a file holds its rows, by its name: .json one JSON array, .jsonl one
// JSON object per line, else CSV.
enum class FileForm { Csv, JsonArray, JsonLines };
FileForm fileFormOf(const QString& path);

// The rows that have a new value, as JSON objects or CSV with a header row;
// an empty value is left out.
std::string applyText(const std::vector<CommissionRow>& rows, FileForm form);

// The records, as JSON objects with the keys of `reader-module-cli read
// --all --json` (never the password): apply and "Load file…" take it back.
std::string settingsText(const std::vector<ConfigBlock>& records, FileForm form);

// "mac,old ip,new ip,result,reason", then one line per row written.
std::string reportText(const std::vector<CommissionRow>& rows);

} // namespace rmt
