/*
 * Makes distinct settings for many modules, writes them as a CSV, and afterwards compares two
 * accounts of the result: what the program printed and what the emulator stores. The lists of
 * MACs, items and module states are matched by index, while the printed lines are matched by MAC.
 * holds() is the measure of truth that judgeApply() sets against each PASS.
 */
#include "netns_lab_apply.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {
// The emulator's stored codes of tcp-server and tcp-client.
constexpr int kTcpServer = 0;
constexpr int kTcpClient = 1;
} // namespace

ApplyItems applyItemsOf(int k, const QString& network) {
    return {40000 + k, k % 2 == 1, u"%1.254"_s.arg(network),
            u"%1.%2"_s.arg(network).arg(k % 250 + 2)};
}

// Reads items[i] for every MAC, so items must be at least as long as macs.
QByteArray applyCsv(const QStringList& macs, const QList<ApplyItems>& items) {
    QByteArray csv = "mac,port,mode,gateway,peer-ip\n";
    for (qsizetype i = 0; i < macs.size(); ++i) {
        const ApplyItems& it = items[i];
        csv += u"%1,%2,%3,%4,%5\n"_s.arg(macs[i])
                   .arg(it.port)
                   .arg(it.tcpClient ? u"tcp-client"_s : u"tcp-server"_s, it.gateway, it.peerIp)
                   .toUtf8();
    }
    return csv;
}

// The emulator's values are text, so the port and the mode code are compared as decimal strings.
bool holds(const SimModuleState& module, const ApplyItems& items) {
    const QMap<QString, QString>& stored = module.stored;
    return stored.value(u"port"_s) == QString::number(items.port) &&
           stored.value(u"mode"_s) == QString::number(items.tcpClient ? kTcpClient : kTcpServer) &&
           stored.value(u"gateway"_s) == items.gateway && stored.value(u"remote"_s) == items.peerIp;
}

ApplyTally judgeApply(const QString& output, const QStringList& macs,
                      const QList<ApplyItems>& items, const QList<SimModuleState>& state) {
    // Lines that are not JSON objects parse to an empty object and are passed over. If a MAC has
    // several lines, the last one counts.
    QHash<QString, QJsonObject> told; // the as-built line of each MAC
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        if (o.contains(u"mac"_s))
            told.insert(o.value(u"mac"_s).toString(), o);
    }
    ApplyTally tally;
    for (qsizetype i = 0; i < macs.size(); ++i) {
        // A module missing from the state counts as not holding its items, so a PASS for it
        // becomes a false success.
        const bool held = i < state.size() && holds(state[i], items[i]);
        const QJsonObject o = told.value(macs[i]);
        const bool pass = o.value(u"result"_s).toString() == u"PASS"_s;
        tally.held += held;
        tally.passed += pass;
        // Each PASS lands either here or in falseSuccesses, so passed is the sum of the two.
        tally.verified += pass && held;
        if (pass && !held) {
            ++tally.falseSuccesses;
            const QMap<QString, QString> s =
                i < state.size() ? state[i].stored : QMap<QString, QString>{};
            tally.falseOnes << u"%1: stores port=%2 mode=%3 gateway=%4 remote=%5"_s.arg(
                macs[i], s.value(u"port"_s), s.value(u"mode"_s), s.value(u"gateway"_s),
                s.value(u"remote"_s));
        }
        // Independent of held: a module that stores its items but got no PASS is listed here and
        // still counts in held.
        if (!pass)
            tally.notVerified << u"%1: %2 %3"_s.arg(
                macs[i], o.isEmpty() ? u"no line"_s : o.value(u"result"_s).toString(),
                o.value(u"reason"_s).toString());
    }
    return tally;
}

} // namespace rmt::test
