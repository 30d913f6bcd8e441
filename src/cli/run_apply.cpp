/*
 * Writes the settings of a file to the modules it names and prints one as-built row for each. The
 * checks run from cheap to costly: the file itself, the report, the network, the search, then the
 * conflicts between the file and what was found, so a refusal comes before the first write. Ctrl+C
 * during the search skips the later checks and still goes through the batch, which then tells the
 * modules. The file's modules are moved into the batch at the end, so whatever needs them has to
 * run before that.
 */
#include "cli/apply_file_read.h"
#include "cli/apply_preview.h"
#include "cli/apply_report.h"
#include "cli/batch_run.h"
#include "cli/commands.h"
#include "cli/module_network.h"
#include "cli/module_search.h"
#include "cli/network_choice.h"
#include "cli/progress_line.h"
#include "site/address_conflicts.h"
#include "site/apply_file.h"

#include <algorithm>
#include <unordered_map>

namespace rmt {

namespace {

// Every module's frames as a write would send them over UDP; nothing is sent.
ExitStatus printFrames(const ApplyFile& file, Printer& printer) {
    for (const ApplyModule& module : file.modules) {
        const std::string mac = module.mac.text();
        for (const OutgoingFrame& frame : writeFrames(module.items, deviceAddressOf(mac)))
            printer.row(moduleFrameRecord(mac, optionName(frame.item), frame.bytes));
    }
    return ExitStatus::Success;
}

// The MACs of the modules the search found, sorted.
std::vector<std::uint64_t> foundMacs(const std::vector<FoundDevice>& found) {
    std::vector<std::uint64_t> macs;
    for (const FoundDevice& device : found)
        if (const std::optional<PackedMac> mac = PackedMac::of(device.mac.toStdString()))
            macs.push_back(mac->number());
    // unlistedMacs looks these numbers up with a binary search, which needs them in ascending
    // order.
    std::sort(macs.begin(), macs.end());
    return macs;
}

// The modules of the file with the address each answered the search from
// first. The file's modules become the batch's, so the file is left with
// none: a file of many modules is held once.
std::vector<BatchModule> batchOf(std::vector<ApplyModule>& fileModules,
                                 const std::vector<FoundDevice>& found) {
    std::unordered_map<std::uint64_t, QString> answered; // by the MAC's number
    for (const FoundDevice& device : found)
        if (const std::optional<PackedMac> mac = PackedMac::of(device.mac.toStdString()))
            answered.emplace(mac->number(), device.ip);
    std::vector<BatchModule> modules;
    modules.reserve(fileModules.size());
    for (ApplyModule& module : fileModules) {
        const auto address = answered.find(module.mac.number());
        // The items are moved, not copied. A module that the search did not find still joins the
        // batch, with an empty address.
        modules.push_back({module.mac, std::move(module.items),
                           address == answered.end() ? QString() : address->second});
    }
    // Swapping with a temporary gives the storage back at once; clear() would empty the vector but
    // keep its capacity.
    std::vector<ApplyModule>().swap(fileModules);
    return modules;
}

// The file's modules that the search did not list.
std::vector<PackedMac> unlistedMacs(const std::vector<ApplyModule>& modules,
                                    const std::vector<FoundDevice>& found) {
    const std::vector<std::uint64_t> listed = foundMacs(found);
    std::vector<PackedMac> unlisted;
    for (const ApplyModule& module : modules)
        if (!std::binary_search(listed.begin(), listed.end(), module.mac.number()))
            unlisted.push_back(module.mac);
    return unlisted;
}

} // namespace

ExitStatus runApply(const ApplyCommand& command, Printer& printer, InterruptWatch& interrupt) {
    ApplyFile file = readApplyFileAt(command.file);
    if (!file.error.empty()) {
        printer.complain(file.error);
        return ExitStatus::BadUsage;
    }
    if (const std::string conflict = conflictWithinFile(file); !conflict.empty()) {
        printer.complain(command.file + ": " + conflict);
        return ExitStatus::BadUsage;
    }
    // Without a search the dry run needs no network, so it ends before the report or a socket is
    // opened.
    if (command.dryRun && !command.searchFirst)
        return printFrames(file, printer);
    // Taken while the file still has its modules; the report's head and each printed row share
    // these columns.
    const std::vector<ConfigItem> columns = asBuiltColumns(file.modules);
    ApplyReport report;
    // A dry run leaves the report path untouched. In a real run an unwritable report stops the
    // command here, while nothing has been sent yet.
    if (!command.report.empty() && !command.dryRun)
        if (const std::string problem = report.open(command.report, command.file);
            !problem.empty()) {
            printer.complain(problem);
            return ExitStatus::BadUsage;
        }
    if (report.isOpen())
        if (const std::string problem = report.begin(columns); !problem.empty()) {
            printer.complain(problem + "; nothing was sent");
            return ExitStatus::BadUsage;
        }
    const ModuleNetwork network = openModuleNetwork(command.search, printer);
    if (!network.host)
        return ExitStatus::NetworkUnusable;
    EngineHost& host = *network.host;
    warnOffNetwork(printer, host.settings(), file.modules);
    std::vector<PackedMac> macs;
    macs.reserve(file.modules.size());
    for (const ApplyModule& module : file.modules)
        macs.push_back(module.mac);
    SearchOutcome search = searchModules(host, interrupt, {}, std::move(macs));
    // Ctrl+C in the search: every module is told as not started, below.
    if (!search.problem.isEmpty() && !interrupt.interrupted()) {
        printer.complain(search.problem.toStdString());
        return search.status;
    }
    // Modules that the general search missed are asked one by one by MAC. Their answers join the
    // found list before it is grouped, so the checks below and the batch see them too.
    if (!interrupt.interrupted())
        for (const FoundDevice& device :
             askByMac(host, unlistedMacs(file.modules, search.found), interrupt))
            search.found.push_back(device);
    if (search.found.empty() && !interrupt.interrupted())
        printer.complain("no module answered the search");
    // A frame by MAC reaches every module with it; nothing forces that.
    const std::vector<ListedModule> listed = listedModules(search.found);
    const ListedGroups groups = groupListed(listed); // each module looked up once
    // This check does not look at --force: a MAC listed at two addresses stops the run either way,
    // and the message names the command that can write one of them.
    if (!interrupt.interrupted())
        for (const ApplyModule& module : file.modules)
            if (const auto addresses = groups.addressesOf.find(module.mac.text());
                addresses != groups.addressesOf.end() && addresses->second.size() > 1) {
                const std::string twice = macAtTwoAddresses(listed, addresses->first);
                printer.complain(command.file + ": line " + std::to_string(module.line) + ": " +
                                 twice +
                                 "; nothing was written (write --force --at ADDRESS "
                                 "writes one of them)");
                return ExitStatus::BadUsage;
            }
    // --force skips just this comparison with the modules on the network; conflicts inside the
    // file were already refused above.
    if (!command.force && !interrupt.interrupted())
        if (const std::string conflict = conflictWithListed(file, listed); !conflict.empty()) {
            printer.complain(command.file + ": " + conflict + "; nothing was written");
            return ExitStatus::BadUsage;
        }
    // A dry run with a search has passed the same checks as a real write by now, so its preview
    // stands for a run that would go ahead.
    if (command.dryRun)
        return previewApply(file, host, search.found, printer, interrupt);

    ExitStatus status = ExitStatus::Success;
    std::string reportProblem;
    ProgressLine progress(stderr, command.quiet);
    // Counted now because batchOf empties file.modules; read after that, the size would be 0.
    const int total = static_cast<int>(file.modules.size());
    ApplyTally tally;
    progress.show(applyProgressText(total, tally));
    BatchWrite batch(host, host.settings(), command.parallel);
    // Called with each module's verdict. It captures the tally, the status and the report problem
    // by reference, so those have to outlive the batch run.
    const auto tell = [&](std::size_t i, const BatchModule& module, const Verdict& verdict) {
        const AsBuilt row{module.mac.text(), verdict.result(), verdict.reason,
                          module.address.toStdString(), itemChanges(module.items, verdict.before)};
        // The progress line is taken off before the row is printed and drawn again at the end, so
        // that the two do not mix on a terminal.
        progress.clear();
        printer.row(asBuiltRecord(row, columns));
        // The first failed row is complained about once and ends the reporting; the writes and the
        // printed rows go on.
        if (report.isOpen() && reportProblem.empty())
            if (reportProblem = report.add(row); !reportProblem.empty())
                printer.complain(reportProblem);
        // The status moves from Success to Failed and not back, so one failed module decides the
        // exit status however many pass after it.
        if (!verdict.pass())
            status = ExitStatus::Failed;
        tally.add(verdict.result());
        progress.show(applyProgressText(total, tally));
    };
    runBatch(batch, batchOf(file.modules, search.found), interrupt, tell);
    progress.clear();
    printer.complain(applySummaryText(total, tally));
    if (interrupt.interrupted())
        return ExitStatus::Interrupted;
    // A report that could not be completed makes the run fail even when each module passed; Ctrl+C
    // has precedence over both.
    return reportProblem.empty() ? status : ExitStatus::Failed;
}

} // namespace rmt
