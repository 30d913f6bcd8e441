/*
 * Derives fresh settings from a run number, has the command line tool write them, and then asks
 * the emulator what the module stores. The tool's last JSON line gives the verdict and holds()
 * gives the fact; LabWrite keeps both apart so that a wrong PASS and a wrong failure can be told
 * from each other.
 */
#include "netns_lab_write.h"

#include "netns_lab.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<const char*, 8> kMasks{"255.255.0.0",   "255.255.255.0", "255.255.254.0",
                                            "255.255.252.0", "255.255.248.0", "255.255.240.0",
                                            "255.255.224.0", "255.255.192.0"};

QString addressOfRun(int network, int run) {
    return u"10.%1.%2.%3"_s.arg(network).arg(run / 250 % 250).arg(run % 250 + 2);
}

} // namespace

NetworkItems networkItemsOfRun(int run) {
    return {addressOfRun(78, run), QString::fromLatin1(kMasks[std::size_t(run) % kMasks.size()]),
            addressOfRun(79, run), 40000 + run % 20000};
}

QStringList writeArguments(const QString& mac, const NetworkItems& items) {
    return {u"write"_s,     mac,           u"--broadcast"_s, NetnsLab::broadcastAddress(),
            u"--ip"_s,      items.ip,      u"--mask"_s,      items.mask,
            u"--gateway"_s, items.gateway, u"--port"_s,      QString::number(items.port),
            u"--json"_s};
}

bool holds(const SimModuleState& module, const NetworkItems& items) {
    const QMap<QString, QString>& stored = module.stored;
    return stored.value(u"local"_s) == items.ip && stored.value(u"mask"_s) == items.mask &&
           stored.value(u"gateway"_s) == items.gateway &&
           stored.value(u"port"_s) == QString::number(items.port);
}

LabWrite writeInPc(const QString& pcNamespace, const QString& cliProgram, SimProcess& emulator,
                   int module, const QString& mac, const NetworkItems& items, int limitMs,
                   const std::function<bool()>& stop) {
    LabWrite write;
    write.run =
        runTimedInNamespace(pcNamespace, cliProgram, writeArguments(mac, items), limitMs, stop);
    // Only the last line is read as the verdict. Empty output or a line that is no JSON object
    // leaves it empty, which means no PASS and a reason made up below.
    const QStringList lines = write.run.output.split(u'\n', Qt::SkipEmptyParts);
    const QJsonObject verdict =
        QJsonDocument::fromJson(lines.isEmpty() ? QByteArray() : lines.last().toUtf8()).object();
    write.pass = verdict.value(u"result"_s).toString() == u"PASS"_s;
    write.reason = verdict.value(u"reason"_s).toString();
    if (!write.run.finished)
        write.reason = u"no end within %1 s"_s.arg(limitMs / 1000);
    else if (verdict.isEmpty())
        write.reason = u"no verdict (exit status %1): %2"_s.arg(write.run.exitCode)
                           .arg(write.run.errorOutput.trimmed());
    // Asked only after the tool has ended, and whatever its verdict, because a reported failure
    // may still have changed the module.
    const QList<SimModuleState> modules = emulator.state();
    // Modules count from 1 but the list from 0; a number outside the list gives false.
    write.held = module >= 1 && module <= modules.size() && holds(modules[module - 1], items);
    return write;
}

} // namespace rmt::test
