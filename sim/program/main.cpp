// reader-module-sim: emulated card-reader modules on real sockets, driven
// from standard input.
#include "program/command_line.h"
#include "program/console.h"
#include "program/frame_log.h"
#include "server/module_server.h"

#include <QCoreApplication>
#include <cstdio>
#include <sys/resource.h>

using namespace rmt::sim;
using namespace Qt::StringLiterals;

namespace {

// Messages go to standard error, which leaves standard output to the answers of the console.
void complain(const QString& text) {
    const QByteArray line = (u"reader-module-sim: "_s + text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
}

// Each module holds three sockets and one per reader connection: a few
// hundred modules need more descriptors than the usual soft limit.
void allowAllDescriptors() {
    // Raises the soft limit to the hard one, which needs no privilege. A failure is ignored: the
    // program goes on with the limit it has.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const SimCommandLine commandLine = parseSimCommandLine(QCoreApplication::arguments());
    switch (commandLine.action) {
    case SimCommandLine::Action::ShowHelp:
        say({simHelp()});
        return 0;
    case SimCommandLine::Action::ShowVersion:
        // RMT_VERSION must be a string literal: the three adjacent literals join into one, and the
        // empty last one carries the _s suffix for the whole.
        say({u"reader-module-sim " RMT_VERSION ""_s});
        return 0;
    case SimCommandLine::Action::Refuse:
        complain(commandLine.error + u" (see --help)"_s);
        // Exit status 2 means a refused command line, 1 a server that could not start.
        return 2;
    case SimCommandLine::Action::Run:
        break;
    }

    // Has to come before server.start, which opens the sockets.
    allowAllDescriptors();
    // Declared before the server, and so destroyed after it, because the frameSeen handler holds a
    // reference to it.
    FrameLog frameLog;
    ModuleServer server(commandLine.options);
    if (!commandLine.quiet)
        QObject::connect(&server, &ModuleServer::frameSeen,
                         [&frameLog](const ServedFrame& frame) { frameLog.log(frame); });
    QString error;
    if (!server.start(&error)) {
        complain(error);
        return 1;
    }
    const ServerOptions& o = commandLine.options;
    for (int i = 0; i < server.moduleCount(); ++i) {
        const Module& m = server.module(i);
        const QString netns = server.moduleNamespace(i);
        complain(u"module %1 on %2%3: UDP %4, TCP %5 (%6), MAC %7, device ID %8"_s.arg(i + 1)
                     .arg(server.moduleAddress(i).toString(), netns.isEmpty() ? QString() : u" in "_s + netns)
                     .arg(o.udpPort)
                     .arg(o.tcpPort)
                     .arg(server.listening(i) ? u"listening"_s : u"refused"_s,
                          QString::fromStdString(rmt::hexGroups(m.identity().mac)),
                          QString::fromStdString(rmt::hexGroups(m.identity().deviceId))));
    }

    // The address is null when no junk was asked for.
    if (!server.junkAddress().isNull())
        complain(u"junk: %1 stray datagrams a second from %2, UDP %3, to the last sender to any module"_s
                     .arg(junkRate(o))
                     .arg(server.junkAddress().toString())
                     .arg(o.udpPort));

    Console console(server);
    // Queued, so the quit is handled by the event loop after readInput has run the other lines of
    // the same read.
    QObject::connect(&console, &Console::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // Printed once the sockets are open and before the event loop reads any input, so it precedes
    // every answer to a command.
    say({u"ready"_s});
    return app.exec();
}
