#include "cli/apply_preview.h"

#include "cli/read_and_wait.h"
#include "discovery/search_values.h"
#include "site/as_built.h"

namespace rmt {

namespace {

QString addressOf(const std::vector<FoundDevice>& found, const QString& mac) {
    for (const FoundDevice& device : found)
        if (device.mac == mac)
            return device.ip;
    return {};
}

} // namespace

ExitStatus previewApply(const ApplyFile& file, EngineHost& host,
                        const std::vector<FoundDevice>& found, Printer& printer,
                        InterruptWatch& interrupt) {
    const std::vector<ConfigItem> columns = asBuiltColumns(file.modules);
    ExitStatus status = ExitStatus::Success;
    for (const ApplyModule& module : file.modules) {
        if (interrupt.interrupted())
            return ExitStatus::Interrupted;
        AsBuilt row{module.mac.text(), std::nullopt, {}, {}, {}};
        const QString mac = QString::fromStdString(row.mac);
        row.from = addressOf(found, mac).toStdString();
        std::optional<ConfigBlock> before;
        if (row.from.empty())
            row.reason = "did not answer the search";
        else if (const ModuleRecord read = readAndWait(host, mac, interrupt); read.record)
            before = read.record;
        else
            row.reason = read.problem;
        row.changes = itemChanges(module.items, before);
        if (!row.reason.empty())
            status = ExitStatus::Failed;
        printer.row(asBuiltRecord(row, columns));
    }
    return interrupt.interrupted() ? ExitStatus::Interrupted : status;
}

} // namespace rmt
