#include "cli/apply_preview.h"

#include "cli/completion.h"
#include "discovery/search_values.h"
#include "engines/module_read.h"
#include "site/as_built.h"

namespace rmt {

namespace {

// The record of one module by its MAC, waited for; a signal ends it.
ModuleRecord readModule(EngineHost& host, const QString& mac, InterruptWatch& interrupt) {
    ModuleRead read(host.engines(), mac);
    Completion done(interrupt, ExitStatus::Interrupted);
    QObject::connect(&read, &ModuleRead::finished, &done,
                     [&](const ModuleRecord& outcome) { done.finish(outcome.status); });
    read.start();
    done.wait();
    if (!read.isFinished())
        read.interrupt();
    return read.outcome();
}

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
        AsBuilt row{module.mac, std::nullopt, {}, {}, {}};
        const QString mac = QString::fromStdString(module.mac);
        row.from = addressOf(found, mac).toStdString();
        std::optional<ConfigBlock> before;
        if (row.from.empty())
            row.reason = "did not answer the search";
        else if (const ModuleRecord read = readModule(host, mac, interrupt); read.record)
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
