#include "cli/commands.h"
#include "cli/module_network.h"
#include "cli/module_search.h"
#include "cli/network_choice.h"
#include "cli/reader_connect.h"
#include "cli/write_and_verify.h"
#include "site/as_built.h"

namespace rmt {

namespace {

ExitStatus printDryRun(const WriteCommand& command, Printer& printer) {
    std::optional<DeviceAddress> target;
    if (command.tcpIp.empty())
        target = deviceAddressOf(command.mac);
    for (const OutgoingFrame& frame : writeFrames(command.items, target))
        printer.row(frameRecord(optionName(frame.item), frame.bytes));
    return ExitStatus::Success;
}

// "Connect" over TCP: true once Winsock1 stands, within the connect time-out.
bool connectTcp(EngineHost& host, const QString& ip, InterruptWatch& interrupt) {
    Engines& engines = host.engines();
    engines.setTransport(Transport::Tcp);
    Completion done(interrupt, ExitStatus::Failed);
    QObject context;
    QObject::connect(&engines, &Engines::moduleLinkReady, &context,
                     [&] { done.finish(ExitStatus::Success); });
    QObject::connect(&engines, &Engines::moduleConnectTimedOut, &context,
                     [&] { done.finish(ExitStatus::Failed); });
    engines.connectModule(ip);
    return done.wait() == ExitStatus::Success && awaitDeviceId(host, interrupt);
}

// Where the write goes, from what the search found: the address the module
// answered from (empty when it did not answer), or the refusal.
struct WriteTarget {
    QString address;
    std::string refusal;
};

WriteTarget targetOf(const WriteCommand& command, const std::vector<FoundDevice>& found) {
    const std::vector<ListedModule> listed = listedModules(found);
    const QString mac = QString::fromStdString(command.mac);
    if (const std::string twice = macAtTwoAddresses(listed, command.mac); !twice.empty()) {
        if (!command.force || command.at.empty())
            return {{},
                    twice + "; nothing was sent (--force --at ADDRESS writes the one at ADDRESS)"};
        const QString at = QString::fromStdString(command.at);
        const bool answered = std::any_of(found.begin(), found.end(), [&](const FoundDevice& d) {
            return d.mac == mac && d.ip == at;
        });
        if (!answered)
            return {{}, twice + "; --at " + command.at + " is not one of them, nothing was sent"};
        return {at, {}};
    }
    if (!command.force)
        if (const std::string conflict = conflictOfWrite(command.mac, command.items, listed);
            !conflict.empty())
            return {{}, conflict + "; nothing was sent"};
    for (const FoundDevice& device : found)
        if (device.mac == mac)
            return {device.ip, {}};
    return {};
}

} // namespace

ExitStatus runWrite(const WriteCommand& command, Printer& printer, InterruptWatch& interrupt) {
    if (command.dryRun)
        return printDryRun(command, printer);
    // The read-back goes by MAC over UDP even after a write over TCP.
    ModuleNetwork network = openModuleNetwork(command.search, printer, [&](NetSettings& settings) {
        settings.readerPort = static_cast<quint16>(command.readerPort);
    });
    if (!network.host)
        return ExitStatus::NetworkUnusable;
    // The search tells a MAC on two modules and a new IP another one has,
    // before anything is sent.
    const SearchOutcome search = searchModules(*network.host, interrupt);
    if (!search.problem.isEmpty()) {
        printer.complain(search.problem.toStdString());
        return interrupt.interrupted() ? ExitStatus::Interrupted : search.status;
    }
    const WriteTarget target = targetOf(command, search.found);
    if (!target.refusal.empty()) {
        printer.complain(target.refusal);
        return ExitStatus::BadUsage;
    }
    if (!command.at.empty()) {
        // Every frame to that address alone: the other module on the MAC hears none.
        network.host.reset();
        network = openModuleNetwork(command.search, printer, [&](NetSettings& settings) {
            settings.readerPort = static_cast<quint16>(command.readerPort);
            settings.broadcastAddress = target.address;
            settings.everyAdapter = false;
        });
        if (!network.host)
            return ExitStatus::NetworkUnusable;
    }
    EngineHost& host = *network.host;
    // The module as apply holds one of its file's; its MAC was read already.
    const ApplyModule module{*PackedMac::of(command.mac), command.items, 0};
    warnOffNetwork(printer, host.settings(), {&module, 1});
    const QString ip = QString::fromStdString(command.tcpIp);
    if (!ip.isEmpty() && !connectTcp(host, ip, interrupt)) {
        printer.complain(QStringLiteral("no TCP connection to %1 port %2")
                             .arg(ip)
                             .arg(command.readerPort)
                             .toStdString());
        return ExitStatus::Failed;
    }
    const Verdict verdict = writeAndVerify(host, QString::fromStdString(command.mac), command.items,
                                           interrupt, target.address);
    // The as-built record, as apply prints it for each module.
    const AsBuilt row{command.mac, verdict.result(), verdict.reason, target.address.toStdString(),
                      itemChanges(command.items, verdict.before)};
    printer.row(asBuiltRecord(row, asBuiltColumns({&module, 1})));
    return verdict.status;
}

} // namespace rmt
