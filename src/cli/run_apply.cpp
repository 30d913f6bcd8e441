#include "cli/address_conflicts.h"
#include "cli/apply_file.h"
#include "cli/batch_write.h"
#include "cli/commands.h"
#include "cli/module_search.h"
#include "cli/module_write.h"
#include "cli/network_choice.h"

#include <QFile>
#include <QHash>

namespace rmt {

namespace {

std::optional<std::string> fileText(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

} // namespace

ExitStatus runApply(const ApplyCommand& command, Printer& printer, InterruptWatch& interrupt) {
    const auto text = fileText(command.file);
    if (!text) {
        printer.complain("cannot read the file " + command.file);
        return ExitStatus::BadUsage;
    }
    const ApplyFile file = readApplyFile(*text);
    if (!file.error.empty()) {
        printer.complain(command.file + ": " + file.error);
        return ExitStatus::BadUsage;
    }
    if (const std::string conflict = conflictWithinFile(file); !conflict.empty()) {
        printer.complain(command.file + ": " + conflict);
        return ExitStatus::BadUsage;
    }
    std::unique_ptr<QFile> report;
    if (!command.report.empty()) {
        report = std::make_unique<QFile>(QString::fromStdString(command.report));
        if (!report->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            printer.complain("cannot write the report file " + command.report);
            return ExitStatus::BadUsage;
        }
        report->write(QByteArray::fromStdString(reportHeader()));
    }
    const NetworkChoice network = chooseNetwork(command.search);
    if (!network.problem.isEmpty()) {
        printer.complain(network.problem.toStdString());
        return ExitStatus::NetworkUnusable;
    }
    EngineHost host(network.settings);
    const SearchOutcome search = searchModules(host, interrupt);
    if (!search.problem.isEmpty()) {
        printer.complain(search.problem.toStdString());
        return search.status;
    }
    if (!command.force)
        if (const std::string conflict = conflictWithListed(file, listedModules(search.found));
            !conflict.empty()) {
            printer.complain(command.file + ": " + conflict + "; nothing was written");
            return ExitStatus::BadUsage;
        }
    QHash<QString, QString> answered; // MAC to the address it answered from first
    for (const FoundDevice& device : search.found)
        if (!answered.contains(device.mac))
            answered.insert(device.mac, device.ip);

    std::vector<BatchModule> modules;
    for (const ApplyModule& module : file.modules) {
        const QString mac = QString::fromStdString(module.mac);
        modules.push_back({mac, module.items, answered.value(mac)});
    }
    ExitStatus status = ExitStatus::Success;
    BatchWrite batch(host, network.settings, command.parallel);
    batch.run(modules, interrupt, [&](std::size_t i, const Verdict& verdict) {
        const std::string& mac = file.modules[i].mac;
        printer.row(verdictRecord(mac, verdict.result(), verdict.reason));
        if (report) {
            report->write(QByteArray::fromStdString(reportRow(mac, verdict.result(), verdict.reason)));
            report->flush();
        }
        if (!verdict.pass() && status == ExitStatus::Success)
            status = ExitStatus::Failed;
    });
    if (interrupt.interrupted())
        status = ExitStatus::Interrupted;
    return status;
}

} // namespace rmt
