// The simulated modules of --demo: the module emulator started on loopback
// beside the window and stopped when the window closes.
#pragma once

#include <QProcess>
#include <QString>

namespace rmt {

class DemoModules {
public:
    ~DemoModules() { stop(); }

    // Starts three emulated modules on 127.0.0.2 to 127.0.0.4, or on the
    // next three free loopback addresses 127.0.N.2 to 127.0.N.4, and waits
    // until they listen; false, with the reason, when they cannot.
    bool start(QString* why);
    void stop();

    // The first module's address once started.
    QString firstAddress() const { return m_firstAddress; }

    QString broadcastAddress() const { return QStringLiteral("127.255.255.255"); }
    QString pcAddress() const { return QStringLiteral("127.0.0.1"); }

private:
    // Stopped: the emulator ended before it listened, as when another
    // program holds one of its addresses.
    enum class Start { Ready, Stopped, NotStarted };
    Start startOn(const QString& firstAddress, QString* why);

    QProcess m_process;
    QString m_firstAddress;
};

} // namespace rmt
