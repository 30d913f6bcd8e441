// The reader-module-cli program run by a test: its arguments, exit status,
// standard output (each JSON line parsed) and standard error. Every run
// talks to 127.0.0.x only: the search and configuration options point at
// the loopback broadcast address and at free ports.
#pragma once

#include "free_port.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace rmt::test {

struct CliResult {
    int exitCode = -1; // -1: it did not end in time, or crashed
    QByteArray out;
    QByteArray err;

    QList<QByteArray> lines() const {
        QList<QByteArray> all = out.split('\n');
        if (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        return all;
    }
    // Each line of standard output as a JSON object; a line that is none
    // fails the test that asked.
    QList<QJsonObject> objects() const {
        QList<QJsonObject> objects;
        for (const QByteArray& line : lines()) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(line, &error);
            if (error.error != QJsonParseError::NoError || !document.isObject()) {
                QTest::qFail(("not a JSON object: " + line).constData(), __FILE__, __LINE__);
                return {};
            }
            objects.append(document.object());
        }
        return objects;
    }
};

class CliProcess {
public:
    void start(const QStringList& arguments) {
        m_process.start(QStringLiteral(RMT_CLI_PROGRAM), arguments);
    }
    QProcess& process() { return m_process; }
    CliResult finish(int timeoutMs = 60000) {
        CliResult result;
        if (m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit)
            result.exitCode = m_process.exitCode();
        else {
            m_process.kill();
            m_process.waitForFinished(1000);
        }
        result.out = m_process.readAllStandardOutput();
        result.err = m_process.readAllStandardError();
        return result;
    }

private:
    QProcess m_process;
};

inline CliResult runCli(const QStringList& arguments, int timeoutMs = 60000) {
    CliProcess cli;
    cli.start(arguments);
    return cli.finish(timeoutMs);
}

// A file of the test's own in `dir`, holding `text`; its path, or empty when
// it could not be written.
inline QString writeTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

// The MAC of emulated module k (1, 2, ...; up to 255): its number in hexadecimal.
inline QString macOf(int module) {
    return QStringLiteral("00-90-A0-00-00-%1").arg(module, 2, 16, QChar(u'0')).toUpper();
}

// The search and configuration options for modules on this UDP port, with a
// reply port of the run's own.
inline QStringList loopbackSearch(quint16 modulePort) {
    return {QStringLiteral("--broadcast"),   QStringLiteral("127.255.255.255"),
            QStringLiteral("--module-port"), QString::number(modulePort),
            QStringLiteral("--local-port"),  QString::number(freePort())};
}

} // namespace rmt::test
