/*
 * Builds a throwaway test network by running the system's ip tool once per step and checking each
 * exit code. create() records a namespace in m_made as soon as it exists, and remove() deletes
 * what is recorded there, so a build that stops halfway is undone the same way as a finished one.
 * Names carry the process id, which lets removeStale() tell the namespaces of a run that has ended
 * from those of a live one.
 */
#include "sim_netns_lab.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <unistd.h>

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {
// The pattern in removeStale() spells this prefix out again, so the two must change together.
const QString kPrefix = u"rmtsim-"_s;

// Searches these directories alone, not PATH; the result is empty when none has the tool.
QString ipTool() { return QStandardPaths::findExecutable(u"ip"_s, {u"/usr/sbin"_s, u"/sbin"_s, u"/usr/bin"_s}); }
} // namespace

bool NetnsLab::canRun() { return ::geteuid() == 0 && !ipTool().isEmpty(); }

bool NetnsLab::ip(const QStringList& arguments) {
    QProcess process;
    process.start(ipTool(), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = u"ip %1: %2"_s.arg(arguments.join(u' '), QString::fromUtf8(process.readAllStandardError()).trimmed());
        if (process.state() != QProcess::NotRunning)
            process.kill();
        return false;
    }
    return true;
}

bool NetnsLab::create(int modules) {
    const QString base = kPrefix + QString::number(QCoreApplication::applicationPid()) + u'-';
    m_pc = base + u"pc"_s;
    auto fail = [this] {
        // remove() runs ip() too and may overwrite m_error, so the first failure is put back
        // afterwards.
        const QString why = m_error;
        remove();
        m_error = why;
        return false;
    };
    // A second lab in the same process would use the same names and fail here, with its own m_made
    // still empty, so the first lab is left standing.
    if (!ip({u"netns"_s, u"add"_s, m_pc}))
        return fail();
    m_made.append(m_pc);
    const QStringList pc{u"-n"_s, m_pc};
    for (const QStringList& step : {QStringList{u"link"_s, u"set"_s, u"lo"_s, u"up"_s},
                                    QStringList{u"link"_s, u"add"_s, u"br0"_s, u"type"_s, u"bridge"_s},
                                    QStringList{u"addr"_s, u"add"_s, pcAddress() + u"/24"_s, u"brd"_s, u"+"_s,
                                                u"dev"_s, u"br0"_s},
                                    QStringList{u"link"_s, u"set"_s, u"br0"_s, u"up"_s},
                                    // Sending to 255.255.255.255 needs a route.
                                    QStringList{u"route"_s, u"add"_s, u"default"_s, u"dev"_s, u"br0"_s}})
        if (!ip(pc + step))
            return fail();
    for (int k = 1; k <= modules; ++k) {
        const QString name = base + u'm' + QString::number(k);
        const QString port = u"p"_s + QString::number(k);
        if (!ip({u"netns"_s, u"add"_s, name}))
            return fail();
        m_made.append(name);
        m_modules.append(name);
        const QStringList module{u"-n"_s, name};
        if (!ip(pc + QStringList{u"link"_s, u"add"_s, port, u"type"_s, u"veth"_s, u"peer"_s, u"name"_s, u"eth0"_s,
                                 u"netns"_s, name})
            || !ip(pc + QStringList{u"link"_s, u"set"_s, port, u"master"_s, u"br0"_s, u"up"_s})
            || !ip(module + QStringList{u"addr"_s, u"add"_s, moduleAddress(k) + u"/24"_s, u"brd"_s, u"+"_s, u"dev"_s,
                                        u"eth0"_s})
            || !ip(module + QStringList{u"link"_s, u"set"_s, u"eth0"_s, u"up"_s})
            || !ip(module + QStringList{u"link"_s, u"set"_s, u"lo"_s, u"up"_s}))
            return fail();
    }
    return true;
}

void NetnsLab::remove() {
    // Deleting a namespace takes its veth ends and the bridge with it.
    for (const QString& name : std::as_const(m_made))
        ip({u"netns"_s, u"delete"_s, name});
    m_made.clear();
    m_modules.clear();
    m_pc.clear();
}

// rmtsim-4321-pc is collected when /proc/4321 does not exist; the local lab deletes what it
// collected in its destructor.
void NetnsLab::removeStale() {
    static const QRegularExpression ours(u"^rmtsim-(\\d+)-"_s);
    NetnsLab lab;
    for (const QString& name : QDir(u"/var/run/netns"_s).entryList(QDir::Files)) {
        const auto match = ours.match(name);
        if (match.hasMatch() && !QFileInfo::exists(u"/proc/"_s + match.captured(1)))
            lab.m_made.append(name);
    }
}

} // namespace rmt::test
