#include "site/address_conflicts.h"
#include "site/apply_file.h"
#include "cli/apply_report.h"
#include "cli/batch_run.h"
#include "cli/commands.h"
#include "cli/module_network.h"
#include "cli/network_choice.h"
#include "cli/module_search.h"
#include "cli/progress_line.h"

#include <QFile>
#include <QHash>

namespace rmt {

namespace {

// The file's text, or the error; read no further than one byte past the most.
// "-" is standard input.
ApplyFile readFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    const bool opened =
        path == "-" ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened)
        return {{}, "cannot read the file " + path + ": " + file.errorString().toStdString()};
    const QByteArray text = file.read(qint64(kMostApplyFileBytes) + 1);
    ApplyFile read = readApplyFile(std::string_view(text.constData(), std::size_t(text.size())));
    if (!read.error.empty())
        read.error = path + ": " + read.error;
    return read;
}

// Every module's frames as a write would send them over UDP; nothing is sent.
ExitStatus printFrames(const ApplyFile& file, Printer& printer) {
    for (const ApplyModule& module : file.modules)
        for (const OutgoingFrame& frame : writeFrames(module.items, deviceAddressOf(module.mac)))
            printer.row(moduleFrameRecord(module.mac, optionName(frame.item), frame.bytes));
    return ExitStatus::Success;
}

// The modules of the file with the address each answered the search from.
std::vector<BatchModule> batchOf(const ApplyFile& file, const std::vector<FoundDevice>& found) {
    QHash<QString, QString> answered; // MAC to the address it answered from first
    for (const FoundDevice& device : found)
        if (!answered.contains(device.mac))
            answered.insert(device.mac, device.ip);
    std::vector<BatchModule> modules;
    for (const ApplyModule& module : file.modules) {
        const QString mac = QString::fromStdString(module.mac);
        modules.push_back({mac, module.items, answered.value(mac)});
    }
    return modules;
}

} // namespace

ExitStatus runApply(const ApplyCommand& command, Printer& printer, InterruptWatch& interrupt) {
    const ApplyFile file = readFile(command.file);
    if (!file.error.empty()) {
        printer.complain(file.error);
        return ExitStatus::BadUsage;
    }
    if (const std::string conflict = conflictWithinFile(file); !conflict.empty()) {
        printer.complain(command.file + ": " + conflict);
        return ExitStatus::BadUsage;
    }
    if (command.dryRun)
        return printFrames(file, printer);
    ApplyReport report;
    if (!command.report.empty())
        if (const std::string problem = report.open(command.report, command.file);
            !problem.empty()) {
            printer.complain(problem);
            return ExitStatus::BadUsage;
        }
    if (report.isOpen())
        if (const std::string problem = report.begin(); !problem.empty()) {
            printer.complain(problem + "; nothing was sent");
            return ExitStatus::BadUsage;
        }
    const ModuleNetwork network = openModuleNetwork(command.search, printer);
    if (!network.host)
        return ExitStatus::NetworkUnusable;
    EngineHost& host = *network.host;
    std::vector<ModuleItems> items;
    for (const ApplyModule& module : file.modules)
        items.push_back({module.mac, &module.items});
    warnOffNetwork(printer, host.settings(), items);
    const SearchOutcome search = searchModules(host, interrupt);
    // Ctrl+C in the search: every module is told as not started, below.
    if (!search.problem.isEmpty() && !interrupt.interrupted()) {
        printer.complain(search.problem.toStdString());
        return search.status;
    }
    if (!command.force && !interrupt.interrupted())
        if (const std::string conflict = conflictWithListed(file, listedModules(search.found));
            !conflict.empty()) {
            printer.complain(command.file + ": " + conflict + "; nothing was written");
            return ExitStatus::BadUsage;
        }

    ExitStatus status = ExitStatus::Success;
    std::string reportProblem;
    ProgressLine progress(stderr, command.quiet);
    const int total = static_cast<int>(file.modules.size());
    int told = 0, passed = 0, failed = 0;
    progress.show(applyProgressText(told, total, passed, failed));
    BatchWrite batch(host, host.settings(), command.parallel);
    runBatch(batch, batchOf(file, search.found), interrupt, [&](std::size_t i, const Verdict& verdict) {
        const std::string& mac = file.modules[i].mac;
        progress.clear();
        printer.row(verdictRecord(mac, verdict.result(), verdict.reason));
        if (report.isOpen() && reportProblem.empty())
            if (reportProblem = report.add(mac, verdict); !reportProblem.empty())
                printer.complain(reportProblem);
        if (!verdict.pass())
            status = ExitStatus::Failed;
        ++told;
        passed += verdict.result() == Result::Pass;
        failed += verdict.result() == Result::Fail;
        progress.show(applyProgressText(told, total, passed, failed));
    });
    progress.finish();
    if (interrupt.interrupted())
        return ExitStatus::Interrupted;
    return reportProblem.empty() ? status : ExitStatus::Failed;
}

} // namespace rmt
