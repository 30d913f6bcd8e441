#include "app/window/demo_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {
QString emulatorPath() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(u"reader-module-sim"_s);
    return QFileInfo(beside).isExecutable() ? beside : u"reader-module-sim"_s;
}
} // namespace

// Three emulated modules from 127.0.N.2 on, N = 0 first: when another program
// holds one of those addresses' ports the emulator stops at once, and the
// next three are tried, a few times at most.
bool DemoModules::start(QString* why) {
    constexpr int kTries = 8;
    for (int net = 0; net < kTries; ++net) {
        const QString first = u"127.0.%1.2"_s.arg(net);
        const Start start = startOn(first, why);
        if (start == Start::Ready)
            m_firstAddress = first;
        if (start != Start::Stopped)
            return start == Start::Ready;
    }
    *why = u"127.0.0.2 to 127.0.%1.4 are held by other programs (see the emulator's lines above)"_s
               .arg(kTries - 1);
    return false;
}

DemoModules::Start DemoModules::startOn(const QString& firstAddress, QString* why) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(emulatorPath(), {u"--modules"_s, u"3"_s, u"--first-address"_s, firstAddress,
                                     u"--card-every"_s, u"5000"_s});
    if (!m_process.waitForStarted(3000)) {
        *why = u"cannot start the module emulator reader-module-sim: %1"_s.arg(
            m_process.errorString());
        return Start::NotStarted;
    }
    // The emulator says "ready" on standard output once every socket listens.
    while (m_process.state() == QProcess::Running) {
        if (m_process.canReadLine() || m_process.waitForReadyRead(5000)) {
            if (m_process.readLine().trimmed() == "ready")
                return Start::Ready;
        } else {
            break;
        }
    }
    *why = u"the module emulator did not start listening"_s;
    stop();
    return Start::Stopped;
}

void DemoModules::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(2000)) {
        m_process.terminate();
        if (!m_process.waitForFinished(2000))
            m_process.kill();
    }
}

} // namespace rmt
