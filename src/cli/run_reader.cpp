#include "cli/commands.h"
#include "cli/network_choice.h"
#include "cli/reader_connect.h"

#include <QTimer>
#include <chrono>

namespace rmt {

// Ends with success at the count, the time or Ctrl+C; with a failure when
// the connection cannot be had or goes.
ExitStatus runReader(const ReaderCommand& command, Printer& printer, InterruptWatch& interrupt) {
    QtEngineHost host(readerSettings(command.readerPort));
    Engines& engines = host.engines();
    Completion done(interrupt, ExitStatus::Success);
    int cards = 0;
    QObject context;
    QObject::connect(&engines, &Engines::deviceIdRead, &context,
                     [&](const QString& id) { printer.row(deviceIdRecord(id.toStdString())); });
    QObject::connect(&engines, &Engines::cardRead, &context, [&](const QString& number) {
        printer.row(
            cardRecord(timestampText(std::chrono::system_clock::now()), number.toStdString()));
    });
    QObject::connect(&engines, &Engines::cardAnswered, &context, [&] {
        if (command.count && ++cards >= *command.count)
            done.finish(ExitStatus::Success);
    });

    const QString ip = QString::fromStdString(command.ip);
    if (const QString problem = connectReader(host, ip, interrupt); !problem.isEmpty()) {
        printer.complain(problem.toStdString());
        return interrupt.interrupted() ? ExitStatus::Success : ExitStatus::Failed;
    }
    auto lost = [&](const QString& why) {
        printer.complain(
            QStringLiteral("the connection to %1 ended: %2").arg(ip, why).toStdString());
        done.finish(ExitStatus::Failed);
    };
    QObject::connect(&engines, &Engines::readerLinkClosed, &context,
                     [&] { lost(QStringLiteral("closed by the reader")); });
    QObject::connect(&engines, &Engines::readerLinkFailed, &context, lost);
    QTimer time;
    time.setSingleShot(true);
    QObject::connect(&time, &QTimer::timeout, &context, [&] { done.finish(ExitStatus::Success); });
    if (command.seconds)
        time.start(std::chrono::seconds(*command.seconds));
    return done.wait();
}

} // namespace rmt
