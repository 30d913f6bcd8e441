// The reader-module-sim program run by a test: started with its options,
// driven through its standard input, stopped, its standard error kept or dropped.
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace rmt::test {

// One module of the state command, as key=value maps.
struct SimModuleState {
    QMap<QString, QString> module;  // ip, mac, device-id, relays, buzzer, connections, listening, netns
    QMap<QString, QString> stored;  // mode, port, local, remote, gateway, mask, baud, ..., id, user-name
    QMap<QString, QString> pending;
};

class SimProcess {
public:
    SimProcess();
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Before start(): its standard error goes nowhere, for runs in which it
    // would not be read and a full pipe would stall the program.
    void dropErrorOutput();
    // Starts the program (RMT_SIM_PROGRAM) and waits until it prints "ready";
    // false, with error(), when it ends or stays silent first.
    bool start(const QStringList& arguments, int timeoutMs = 10000);
    QString error() const { return m_error; }

    // Writes one command line; the answer lines are read with readLine().
    void command(const QString& line);
    // The next line of standard output; empty after the time-out.
    QString readLine(int timeoutMs = 5000);
    // Sends "state" and parses its answer, up to "end".
    QList<SimModuleState> state(int timeoutMs = 5000);

    // Sends "quit" and waits; the exit code, or -1 when it had to be killed.
    int stop(int timeoutMs = 5000);
    // Waits for a program that ends by itself; its exit code, -1 on time-out.
    int waitForExit(int timeoutMs = 5000);
    // Everything the program wrote on standard error so far.
    QString errorText();

private:
    QProcess m_process;
    QByteArray m_stderr;
    QString m_error;
};

} // namespace rmt::test
