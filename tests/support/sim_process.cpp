/*
 * Drives a child program through blocking waits, so a test needs no event loop: commands go out as
 * lines on its standard input and answers come back as lines on its standard output. start() has
 * to succeed first and takes the "ready" line, so the next line read answers the first command.
 * Error output gathers in m_stderr, both by signal and by the explicit reads in waitForExit() and
 * errorText().
 */
#include "sim_process.h"

#include <QDeadlineTimer>

namespace rmt::test {

using namespace Qt::StringLiterals;

SimProcess::SimProcess() {
    QObject::connect(&m_process, &QProcess::readyReadStandardError,
                     [this] { m_stderr += m_process.readAllStandardError(); });
}

SimProcess::~SimProcess() {
    if (m_process.state() != QProcess::NotRunning)
        stop(2000);
}

void SimProcess::dropErrorOutput() {
    m_process.setStandardErrorFile(QProcess::nullDevice());
}

// The time-out counts once for the launch and again for the first line, so a failing start can
// take twice timeoutMs.
bool SimProcess::start(const QStringList& arguments, int timeoutMs) {
    m_process.start(QStringLiteral(RMT_SIM_PROGRAM), arguments);
    if (!m_process.waitForStarted(timeoutMs)) {
        m_error = m_process.errorString();
        return false;
    }
    const QString first = readLine(timeoutMs);
    if (first == u"ready"_s)
        return true;
    m_error = first.isEmpty() ? u"no \"ready\": "_s + errorText() : u"not \"ready\" but \""_s + first + u'"';
    return false;
}

void SimProcess::command(const QString& line) {
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(1000);
}

QString SimProcess::readLine(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_process.canReadLine()) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
            return {};
        // The time left can have dropped to 0 since the check above; the floor of 1 ms still gives
        // the pipe a moment.
        m_process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QList<SimModuleState> SimProcess::state(int timeoutMs) {
    command(u"state"_s);
    QList<SimModuleState> modules;
    const QDeadlineTimer deadline(timeoutMs);
    for (QString line = readLine(timeoutMs); line != u"end"_s && !deadline.hasExpired();
         line = readLine(int(deadline.remainingTime()))) {
        QStringList words = line.split(u' ');
        if (words.size() < 2)
            continue;
        const QString kind = words.takeFirst();
        const int k = words.takeFirst().toInt();
        if (kind == u"module"_s)
            modules.resize(k);
        if (k < 1 || k > modules.size())
            continue;
        SimModuleState& m = modules[k - 1];
        QMap<QString, QString>& target = kind == u"module"_s ? m.module : kind == u"stored"_s ? m.stored : m.pending;
        for (const QString& word : std::as_const(words)) {
            const qsizetype eq = word.indexOf(u'=');
            // Splits at the first =, so later ones stay in the value. Decoding comes after the
            // split into words, so an encoded space cannot break a value up.
            if (eq > 0)
                target.insert(word.left(eq), QString::fromUtf8(QByteArray::fromPercentEncoding(word.mid(eq + 1).toUtf8())));
        }
    }
    return modules;
}

int SimProcess::stop(int timeoutMs) {
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitCode();
    command(u"quit"_s);
    return waitForExit(timeoutMs);
}

// A crash gives -1 just as a kill does.
int SimProcess::waitForExit(int timeoutMs) {
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(1000);
        return -1;
    }
    m_stderr += m_process.readAllStandardError();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QString SimProcess::errorText() {
    m_stderr += m_process.readAllStandardError();
    // Decodes all the bytes together, so a character split between two reads comes out whole.
    return QString::fromUtf8(m_stderr);
}

} // namespace rmt::test
