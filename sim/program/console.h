// The emulator's commands on standard input and its answers on standard output.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

namespace rmt::sim {

class ModuleServer;

class Console : public QObject {
    Q_OBJECT
public:
    explicit Console(ModuleServer& server, QObject* parent = nullptr);

    // One command line, as typed; its answer goes to standard output.
    void run(const QString& line);

signals:
    // At "quit" and at the end of standard input.
    void quitRequested();

private:
    void readInput();
    void card(const QStringList& words);

    ModuleServer& m_server;
    QSocketNotifier m_input;
    QByteArray m_pending;
};

// Writes the lines to standard output at once.
void say(const QStringList& lines);

} // namespace rmt::sim
