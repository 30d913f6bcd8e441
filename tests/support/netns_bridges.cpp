/*
 * Builds the lab by a sequence of `ip` commands, each a process of its own, and takes it down with
 * the lab script. The constructor makes the pc namespace first, then its bridges, then each
 * module's namespace and veth pair, since each step names things made before it. The commands
 * share m_error, which stops the sequence at the first failure.
 */
#include "netns_bridges.h"

#include <QProcess>

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCommandTimeoutMs = 20'000;

// Waits for the program to end and succeeds only on a normal exit with status 0. On failure *error
// gets the command line with the reason; on success it is left alone.
bool run(const QString& program, const QStringList& arguments, QString* error) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(kCommandTimeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        *error = u"%1 %2: no end in time"_s.arg(program, arguments.join(u' '));
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = u"%1 %2: %3"_s.arg(program, arguments.join(u' '),
                                    QString::fromUtf8(p.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

// The outcome is dropped: the destructor that calls this has nobody to report it to.
void removeLab(const QString& tag) {
    QString ignored;
    run(QStringLiteral(RMT_NETNS_LAB_SCRIPT), {u"down"_s, tag}, &ignored);
}

} // namespace

// After a first failure this starts no further process and returns false. The constructor can
// therefore issue its commands without checking each one, and error() keeps the first cause rather
// than a later consequence.
bool TwoBridgeLab::ip(const QStringList& arguments) {
    return m_error.isEmpty() && run(u"ip"_s, arguments, &m_error);
}

bool TwoBridgeLab::inNamespace(const QString& ns, const QStringList& command) {
    return ip(QStringList{u"netns"_s, u"exec"_s, ns} + command);
}

TwoBridgeLab::TwoBridgeLab(const QString& tag, const QList<BridgeModule>& modules) : m_tag(tag) {
    // Built from the script's own pieces, so that its "down" and the removal
    // of labs of gone processes know this one too.
    NetnsLab::removeLabsOfGoneProcesses();
    const QString pc = pcNamespace();
    ip({u"netns"_s, u"add"_s, pc});
    ip({u"-n"_s, pc, u"link"_s, u"set"_s, u"lo"_s, u"up"_s});
    // No IPv6 chatter, loose reverse-path filtering as desktop systems have it.
    inNamespace(pc, {u"sysctl"_s, u"-qw"_s, u"net.ipv6.conf.all.disable_ipv6=1"_s,
                     u"net.ipv6.conf.default.disable_ipv6=1"_s, u"net.ipv4.conf.all.rp_filter=2"_s,
                     u"net.ipv4.conf.default.rp_filter=2"_s});
    for (int b = 1; b <= 2; ++b) {
        const QString br = u"br%1"_s.arg(b);
        ip({u"-n"_s, pc, u"link"_s, u"add"_s, br, u"type"_s, u"bridge"_s});
        ip({u"-n"_s, pc, u"addr"_s, u"add"_s, u"10.%1.0.1/24"_s.arg(b), u"brd"_s, u"+"_s, u"dev"_s,
            br});
        ip({u"-n"_s, pc, u"link"_s, u"set"_s, br, u"up"_s});
    }
    // A new link starts down and eth3 is never set up, so it has an address but carries nothing.
    ip({u"-n"_s, pc, u"link"_s, u"add"_s, u"eth3"_s, u"type"_s, u"bridge"_s});
    ip({u"-n"_s, pc, u"addr"_s, u"add"_s, u"10.3.0.1/24"_s, u"brd"_s, u"+"_s, u"dev"_s, u"eth3"_s});
    // The kernel refuses a route over a link that is down, so this has to follow the loop that
    // sets br1 up.
    ip({u"-n"_s, pc, u"route"_s, u"add"_s, u"default"_s, u"dev"_s, u"br1"_s});
    for (qsizetype k = 0; k < modules.size(); ++k) {
        const BridgeModule& m = modules[k];
        const QString ns = u"rmt-%1-m%2"_s.arg(tag).arg(k + 1);
        const QString port = u"p%1"_s.arg(k + 1);
        ip({u"netns"_s, u"add"_s, ns});
        inNamespace(ns, {u"sysctl"_s, u"-qw"_s, u"net.ipv6.conf.all.disable_ipv6=1"_s,
                         u"net.ipv6.conf.default.disable_ipv6=1"_s});
        // The peer end is created directly inside the module's namespace, which must exist by now.
        // Every module can thus call its end eth0, while the pc ends need the distinct names p1,
        // p2 and so on.
        ip({u"-n"_s, pc, u"link"_s, u"add"_s, port, u"type"_s, u"veth"_s, u"peer"_s, u"name"_s,
            u"eth0"_s, u"netns"_s, ns});
        ip({u"-n"_s, pc, u"link"_s, u"set"_s, port, u"master"_s, u"br%1"_s.arg(m.bridge), u"up"_s});
        ip({u"-n"_s, ns, u"link"_s, u"set"_s, u"lo"_s, u"up"_s});
        ip({u"-n"_s, ns, u"addr"_s, u"add"_s, m.address, u"brd"_s, u"+"_s, u"dev"_s, u"eth0"_s});
        ip({u"-n"_s, ns, u"link"_s, u"set"_s, u"eth0"_s, u"up"_s});
        ip({u"-n"_s, ns, u"route"_s, u"add"_s, u"default"_s, u"dev"_s, u"eth0"_s});
        m_modules.append({ns, m.address.section(u'/', 0, 0)});
    }
    // The loop appends modules even after a failed command, so a broken lab must drop them here.
    if (!m_error.isEmpty())
        m_modules.clear();
}

TwoBridgeLab::~TwoBridgeLab() {
    removeLab(m_tag);
}

QString TwoBridgeLab::pcNamespace() const {
    return u"rmt-%1-pc"_s.arg(m_tag);
}

} // namespace rmt::test
