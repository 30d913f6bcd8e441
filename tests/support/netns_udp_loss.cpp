/*
 * Loads a small nftables table into each module's namespace, reads its drop counters on request
 * and deletes it on destruction. All three go through nftIn, which runs nft by `ip netns exec` and
 * reports failure as text. m_namespaces lists just the namespaces where loading succeeded, and
 * both the counting and the clean-up work from it.
 */
#include "netns_udp_loss.h"

#include <QProcess>
#include <QRegularExpression>

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kNftTimeoutMs = 10'000;

// Runs nft with ARGUMENTS inside NS, INPUT on its standard input; its
// standard output, or why it failed.
bool nftIn(const QString& ns, const QStringList& arguments, const QByteArray& input,
           QString* output, QString* error) {
    QProcess nft;
    nft.start(u"ip"_s, QStringList{u"netns"_s, u"exec"_s, ns, u"nft"_s} + arguments);
    nft.write(input);
    // nft reading its rules from standard input with `-f -` needs the end of the input before it
    // can finish.
    nft.closeWriteChannel();
    if (!nft.waitForFinished(kNftTimeoutMs)) {
        nft.kill();
        nft.waitForFinished(5000);
        *error = u"nft in %1: no end in time"_s.arg(ns);
        return false;
    }
    *output = QString::fromUtf8(nft.readAllStandardOutput());
    if (nft.exitStatus() != QProcess::NormalExit || nft.exitCode() != 0) {
        *error = u"nft %1 in %2: %3"_s.arg(arguments.join(u' '), ns,
                                           QString::fromUtf8(nft.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

// numgen draws 0 to 99, so a share of 25 matches the draws 0 to 24, a quarter of the datagrams.
// For a share of 0 the rule is left out and its chain accepts everything.
QByteArray lossTable(int towardsModule, int fromModule) {
    QByteArray table = "table inet rmt_loss {\n"
                       "  chain input {\n"
                       "    type filter hook input priority 0; policy accept;\n";
    if (towardsModule > 0)
        table += "    udp dport 60000 numgen random mod 100 < " +
                 QByteArray::number(towardsModule) + " counter drop\n";
    table += "  }\n"
             "  chain output {\n"
             "    type filter hook output priority 0; policy accept;\n";
    if (fromModule > 0)
        table += "    udp sport 60000 numgen random mod 100 < " + QByteArray::number(fromModule) +
                 " counter drop\n";
    return table + "  }\n}\n";
}

} // namespace

UdpLoss::UdpLoss(const QStringList& moduleNamespaces, int towardsModule, int fromModule) {
    if (towardsModule <= 0 && fromModule <= 0)
        return;
    const QByteArray table = lossTable(towardsModule, fromModule);
    for (const QString& ns : moduleNamespaces) {
        QString output;
        // The first failure ends the set-up; namespaces already loaded stay in the list, so the
        // destructor still removes their tables.
        if (!nftIn(ns, {u"-f"_s, u"-"_s}, table, &output, &m_error))
            return;
        m_namespaces.append(ns);
    }
}

UdpLoss::~UdpLoss() {
    for (const QString& ns : std::as_const(m_namespaces)) {
        QString output;
        QString ignored;
        // A destructor has nobody to report to, so an error here is dropped and the remaining
        // namespaces are still handled.
        nftIn(ns, {u"delete"_s, u"table"_s, u"inet"_s, u"rmt_loss"_s}, {}, &output, &ignored);
    }
}

long long UdpLoss::dropped() const {
    // Only the drop rules carry a counter, so each match is one rule: "counter packets 12 bytes
    // 840" adds 12 to the sum.
    static const QRegularExpression counted(u"counter packets (\\d+) bytes"_s);
    long long sum = 0;
    for (const QString& ns : m_namespaces) {
        QString output;
        QString error;
        if (!nftIn(ns, {u"list"_s, u"table"_s, u"inet"_s, u"rmt_loss"_s}, {}, &output, &error))
            return -1;
        for (QRegularExpressionMatchIterator it = counted.globalMatch(output); it.hasNext();)
            sum += it.next().captured(1).toLongLong();
    }
    return sum;
}

} // namespace rmt::test
