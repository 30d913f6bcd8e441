/*
 * Runs the lab script to build and remove a network of namespaces, and keeps what it printed about
 * the modules. The constructor first clears away labs left by dead processes, then builds its own
 * under the given tag; the destructor removes that tag again. Namespace names carry the tag, and a
 * tag from processTag() ends in the process id, which is how a later run recognises a leftover.
 */
#include "netns_lab.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <unistd.h>

namespace rmt::test {

using namespace Qt::StringLiterals;

namespace {

// Builds 1000 namespaces in well under this.
constexpr int kScriptTimeoutMs = 120'000;

} // namespace

// Blocks until the script ends. On a timeout *output stays untouched; on a bad exit status it
// holds what was printed, and *error carries the standard error text.
bool runNetnsLabScript(const QStringList& arguments, QString* output, QString* error) {
    QProcess script;
    script.start(QStringLiteral(RMT_NETNS_LAB_SCRIPT), arguments);
    if (!script.waitForFinished(kScriptTimeoutMs)) {
        script.kill();
        script.waitForFinished(5000);
        *error = u"netns-lab %1: no end in time"_s.arg(arguments.join(u' '));
        return false;
    }
    *output = QString::fromUtf8(script.readAllStandardOutput());
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        *error = u"netns-lab %1: %2"_s.arg(
            arguments.join(u' '), QString::fromUtf8(script.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

namespace {

void removeLab(const QString& tag) {
    QString output;
    QString error;
    runNetnsLabScript({u"down"_s, tag}, &output, &error);
}

} // namespace

// A crash or a kill skips the destructor; processTag() makes such leftovers
// known by the id of a process that is gone.
void NetnsLab::removeLabsOfGoneProcesses() {
    // For "rmt-apply4711-m12" the first capture is the tag "apply4711" and the second the process
    // id "4711". A tag without digits at its end does not match, so such a lab is left standing.
    static const QRegularExpression ofProcess(u"^rmt-([A-Za-z]+(\\d+))-(pc|m\\d+)$"_s);
    QSet<QString> gone;
    for (const QString& name : QDir(u"/var/run/netns"_s).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = ofProcess.match(name);
        // A process that still runs has a directory under /proc, so its lab is kept. The set
        // reduces the many namespaces of one lab to a single removal.
        if (match.hasMatch() && !QFileInfo::exists(u"/proc/"_s + match.captured(2)))
            gone.insert(match.captured(1));
    }
    for (const QString& tag : std::as_const(gone))
        removeLab(tag);
}

NetnsLab::NetnsLab(const QString& tag, int modules, int step) : m_tag(tag) {
    removeLabsOfGoneProcesses();
    QString output;
    if (!runNetnsLabScript({u"up"_s, tag, QString::number(modules), QString::number(step)}, &output,
                           &m_error))
        return;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ');
        if (parts.size() == 2)
            m_modules.append({parts[0], parts[1]});
    }
    // Lines that are not exactly two words were skipped above, so the count shows whether every
    // module was reported. A partial lab lists none.
    if (m_modules.size() != modules) {
        m_error = u"netns-lab made %1 of %2 modules"_s.arg(m_modules.size()).arg(modules);
        m_modules.clear();
    }
}

NetnsLab::~NetnsLab() {
    removeLab(m_tag);
}

bool NetnsLab::canRun() {
    return ::geteuid() == 0 && !QStandardPaths::findExecutable(u"ip"_s).isEmpty();
}

QString NetnsLab::processTag(const QString& kind) {
    return kind + QString::number(::getpid());
}

QString NetnsLab::pcNamespace() const {
    return u"rmt-%1-pc"_s.arg(m_tag);
}

// execute() gives a negative value when `ip` cannot start or crashes, so only a true success
// compares equal to 0.
bool NetnsLab::ipInPc(const QStringList& arguments) const {
    return QProcess::execute(u"ip"_s, QStringList{u"-n"_s, pcNamespace()} + arguments) == 0;
}

} // namespace rmt::test
