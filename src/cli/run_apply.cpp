#include "cli/apply_file.h"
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
    QHash<QString, QString> answered; // MAC to the address it answered from first
    for (const FoundDevice& device : search.found)
        if (!answered.contains(device.mac))
            answered.insert(device.mac, device.ip);

    ExitStatus status = ExitStatus::Success;
    for (const ApplyModule& module : file.modules) {
        const QString mac = QString::fromStdString(module.mac);
        Verdict verdict{ExitStatus::Failed, "did not answer the search"};
        if (interrupt.interrupted())
            verdict.reason = "interrupted";
        else if (answered.contains(mac))
            verdict = writeAndVerify(host, mac, module.items, interrupt, answered.value(mac));
        printer.row(verdictRecord(module.mac, verdict.pass(), verdict.reason));
        if (report) {
            report->write(
                QByteArray::fromStdString(reportRow(module.mac, verdict.pass(), verdict.reason)));
            report->flush();
        }
        if (!verdict.pass())
            status = ExitStatus::Failed;
    }
    return status;
}

} // namespace rmt
