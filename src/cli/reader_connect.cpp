/*
 * Turns the engines' reader-link signals into calls that block. Each function connects handlers to
 * a local context object, lets a signal, a timer or Ctrl+C finish a Completion, and turns the
 * status it ends with into its return value. A link has to stand before the device ID is waited
 * for.
 */
#include "cli/reader_connect.h"

#include <QTimer>

namespace rmt {

QString connectReader(EngineHost& host, const QString& ip, InterruptWatch& interrupt) {
    Engines& engines = host.engines();
    engines.chooseListUse(ListUse::Reader);
    QString problem;
    Completion done(interrupt, ExitStatus::Failed);
    // Declared after the Completion and the text that the handlers capture by reference, so it is
    // destroyed first and takes the connections with it.
    QObject context;
    QObject::connect(&engines, &Engines::readerLinkReady, &context,
                     [&] { done.finish(ExitStatus::Success); });
    // The link's own connect time-out, the window's, ends a connect that
    // nothing answers: one lost SYN is sent again a second later and still
    // gets through.
    QObject::connect(&engines, &Engines::readerLinkFailed, &context, [&](const QString& message) {
        problem =
            engines.readerState().why == ReaderLinkState::Why::TimedOut
                ? QStringLiteral("no answer within %1 ms").arg(host.settings().times.readerConnect)
                : message;
        done.finish(ExitStatus::Failed);
    });
    QObject::connect(&engines, &Engines::readerLinkClosed, &context, [&] {
        problem = QStringLiteral("the reader closed the connection");
        done.finish(ExitStatus::Failed);
    });
    engines.connectReader(ip);
    if (done.wait() == ExitStatus::Success)
        return {};
    engines.closeReader(ReaderLinkState::Why::ClosedHere);
    // The failure handlers set the text before they finish the wait, so an empty one is taken as a
    // wait ended by Ctrl+C.
    if (problem.isEmpty())
        problem = QStringLiteral("interrupted");
    return QStringLiteral("no connection to the reader at %1 port %2: %3")
        .arg(ip)
        .arg(host.settings().readerPort)
        .arg(problem);
}

bool awaitDeviceId(EngineHost& host, InterruptWatch& interrupt) {
    Completion done(interrupt, ExitStatus::Failed);
    QObject context;
    QObject::connect(&host.engines(), &Engines::deviceIdRead, &context,
                     [&] { done.finish(ExitStatus::Success); });
    QTimer wait;
    wait.setSingleShot(true);
    // Silence is no failure here: the time-out finishes with Success just as the reply does.
    QObject::connect(&wait, &QTimer::timeout, &context, [&] { done.finish(ExitStatus::Success); });
    wait.start(host.settings().times.relayAnswer);
    return done.wait() == ExitStatus::Success;
}

} // namespace rmt
