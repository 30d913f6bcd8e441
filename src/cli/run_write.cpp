#include "cli/commands.h"
#include "cli/module_network.h"
#include "cli/network_choice.h"
#include "cli/write_and_verify.h"
#include "cli/reader_connect.h"
#include "cli/write_and_verify.h"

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

} // namespace

ExitStatus runWrite(const WriteCommand& command, Printer& printer, InterruptWatch& interrupt) {
    if (command.dryRun)
        return printDryRun(command, printer);
    // The read-back goes by MAC over UDP even after a write over TCP.
    const ModuleNetwork network =
        openModuleNetwork(command.search, printer, [&](NetSettings& settings) {
            settings.readerPort = static_cast<quint16>(command.readerPort);
        });
    if (!network.host)
        return ExitStatus::NetworkUnusable;
    EngineHost& host = *network.host;
    warnOffNetwork(printer, host.settings(), command.items, command.mac);
    const QString ip = QString::fromStdString(command.tcpIp);
    if (!ip.isEmpty() && !connectTcp(host, ip, interrupt)) {
        printer.complain(QStringLiteral("no TCP connection to %1 port %2")
                             .arg(ip)
                             .arg(command.readerPort)
                             .toStdString());
        return ExitStatus::Failed;
    }
    const Verdict verdict =
        writeAndVerify(host, QString::fromStdString(command.mac), command.items, interrupt);
    printer.row(verdictRecord(command.mac, verdict.result(), verdict.reason));
    return verdict.status;
}

} // namespace rmt
