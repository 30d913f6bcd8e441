/*
 * Turns the commissioning table's rows into file text and back. On loading, the text is parsed
 * into modules, each is matched to a row by MAC, and its values go into the five new-value columns
 * through the table, while whatever finds no row or no column is listed in the outcome. On saving,
 * rows with a new value become CSV lines or JSON objects, and the JSON ones are joined at the end
 * in the form the file name asked for. The functions work on text alone; opening and writing files
 * is left to the caller.
 */
#include "app/commission/commission_file.h"

#include "site/apply_file.h"
#include "site/csv_text.h"
#include "site/records.h"

#include <algorithm>

namespace rmt {

namespace {

std::string joined(const std::array<std::string, 4>& parts) {
    return parts[0] + "." + parts[1] + "." + parts[2] + "." + parts[3];
}

// The value of a column as the file gave it; empty when it gave none.
QString valueOf(const ItemSet& set, std::size_t column) {
    // Each case asks has() first: an item the file did not name must give an empty text, whatever
    // inputs() holds for it. The column numbers follow kNewValueNames, with the work mode last.
    const ConfigInputs in = set.inputs();
    std::string text;
    switch (column) {
    case 0:
        text = set.has(ConfigItem::LocalIp) ? joined(in.localIp) : "";
        break;
    case 1:
        text = set.has(ConfigItem::SubnetMask) ? joined(in.subnetMask) : "";
        break;
    case 2:
        text = set.has(ConfigItem::Gateway) ? joined(in.gateway) : "";
        break;
    case 3:
        text = set.has(ConfigItem::Port) ? in.port : "";
        break;
    default:
        if (set.has(ConfigItem::WorkMode))
            text = std::string(workModeWords()[std::size_t(in.workMode)]);
    }
    return QString::fromStdString(text);
}

// Names the same five items valueOf() has a column for; a new column needs both, or its item is
// still reported as not shown.
bool shown(ConfigItem item) {
    return item == ConfigItem::LocalIp || item == ConfigItem::SubnetMask ||
           item == ConfigItem::Gateway || item == ConfigItem::Port || item == ConfigItem::WorkMode;
}

bool hasValue(const CommissionRow& row) {
    return std::any_of(row.newValues.begin(), row.newValues.end(),
                       [](const QString& value) { return !value.isEmpty(); });
}

// The objects, each ended by a line feed, as one line each or as one array.
std::string jsonText(const std::vector<std::string>& lines, FileForm form) {
    std::string text;
    // Each line ends in a line feed, which the array form cuts off so that the comma can follow
    // the object. Two objects give "[", the first with a comma, the second and "]", each on its
    // own line; no objects give "[]".
    for (const std::string& line : lines)
        text += form == FileForm::JsonLines
                    ? line
                    : (text.empty() ? "[\n" : ",\n") + line.substr(0, line.size() - 1);
    return form == FileForm::JsonLines ? text : (text.empty() ? "[" : text + "\n") + "]\n";
}

} // namespace

FileForm fileFormOf(const QString& path) {
    if (path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
        return FileForm::JsonArray;
    if (path.endsWith(QStringLiteral(".jsonl"), Qt::CaseInsensitive))
        return FileForm::JsonLines;
    return FileForm::Csv;
}

LoadOutcome loadApplyText(CommissionTable& table, std::string_view text) {
    LoadOutcome outcome;
    const ApplyFile file = readApplyFile(text);
    if (!file.error.empty()) {
        outcome.error = QString::fromStdString(file.error);
        return outcome;
    }
    for (const ApplyModule& module : file.modules) {
        const QString mac = QString::fromStdString(module.mac.text());
        const int row = table.rowOf(mac);
        // A MAC without a row does not stop the load: it is noted and the modules after it are
        // still filled in.
        if (row < 0) {
            outcome.unlisted << mac;
            continue;
        }
        // All five columns are set, also with empty text, so no value typed or loaded earlier
        // stays beside those of this file.
        for (std::size_t column = 0; column < kNewValueNames.size(); ++column)
            table.setNewValue(row, int(column), valueOf(module.items, column));
        for (ConfigItem item : module.items.items())
            if (!shown(item))
                outcome.notShown << QString::fromUtf8(optionName(item));
        if (module.items.dhcp())
            outcome.notShown << QString::fromUtf8(kAssignName);
        ++outcome.filled;
    }
    outcome.notShown.removeDuplicates();
    return outcome;
}

std::string applyText(const std::vector<CommissionRow>& rows, FileForm form) {
    const bool json = form != FileForm::Csv;
    std::vector<std::string> objects;
    std::string text = json ? ""
                            : csvLine({"mac", kNewValueNames[0], kNewValueNames[1],
                                       kNewValueNames[2], kNewValueNames[3], kNewValueNames[4]});
    for (const CommissionRow& row : rows) {
        if (!hasValue(row))
            continue;
        std::array<std::string, 5> v;
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = row.newValues[i].toStdString();
        if (!json) {
            text += csvLine({row.mac.toStdString(), v[0], v[1], v[2], v[3], v[4]});
            continue;
        }
        Record record{{Field{"mac", row.mac.toStdString()}}};
        // JSON drops the key of an empty value, while a CSV line keeps the empty cell so that the
        // later values stay under their headings.
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!v[i].empty())
                record.fields.push_back(Field{kNewValueNames[i], v[i]});
        objects.push_back(jsonLine(record));
    }
    return json ? jsonText(objects, form) : text;
}

std::string settingsText(const std::vector<ConfigBlock>& records, FileForm form) {
    std::vector<std::string> objects;
    for (const ConfigBlock& record : records)
        objects.push_back(jsonLine(configRecord(record)));
    // Settings have no CSV form here: a path that asks for CSV gets one JSON object per line.
    return jsonText(objects, form == FileForm::JsonArray ? form : FileForm::JsonLines);
}

std::string reportText(const std::vector<CommissionRow>& rows) {
    std::string text = csvLine({"mac", "old ip", "new ip", "result", "reason"});
    // A pass moves currentIp to the new address and keeps the earlier one in oldIp. A row that
    // failed has no oldIp, and its currentIp is still the old address.
    for (const CommissionRow& row : rows)
        if (row.written)
            text += csvLine({row.mac.toStdString(),
                             (row.oldIp.isEmpty() ? row.currentIp : row.oldIp).toStdString(),
                             row.newIp().toStdString(),
                             row.notStarted ? "NOT STARTED"
                             : row.passed   ? "PASS"
                                            : "FAIL",
                             row.reason.toStdString()});
    return text;
}

} // namespace rmt
