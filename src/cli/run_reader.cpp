#include "cli/commands.h"
#include "cli/network_choice.h"
#include "cli/reader_connect.h"

#include <QTimer>
#include <chrono>
#include <utility>

namespace rmt {

namespace {

// The card frames that came faster than they were taken are told, on
// standard error and as a record; false when there were none.
bool tellDroppedCards(Engines& engines, Printer& printer) {
    const std::uint64_t dropped = engines.cardsDropped();
    if (dropped == 0)
        return false;
    printer.complain(QStringLiteral("%1 cards came faster than they could be taken and were lost")
                         .arg(dropped)
                         .toStdString());
    if (printer.json())
        printer.row(droppedCardsRecord(dropped));
    return true;
}

} // namespace

// Ends with success at the count or the time, 130 at Ctrl+C as every
// command does; with a failure when
// the connection cannot be had or goes, when the device ID does not come in
// time or when cards were lost.
ExitStatus runReader(const ReaderCommand& command, Printer& printer, InterruptWatch& interrupt) {
    QtEngineHost host(readerSettings(command.readerPort));
    Engines& engines = host.engines();
    Completion done(interrupt, ExitStatus::Interrupted);
    int cards = 0;
    bool deviceIdMissed = false;
    QObject context;
    std::string deviceId;
    // JSON lines name the reader they came from; text shows one reader's lines.
    const auto print = [&](Record record) {
        printer.row(printer.json() ? fromReader(std::move(record), command.ip, deviceId) : record);
    };
    QObject::connect(&engines, &Engines::deviceIdRead, &context, [&](const QString& id) {
        deviceId = id.toStdString();
        print(deviceIdRecord(deviceId));
    });
    QObject::connect(&engines, &Engines::cardRead, &context, [&](const QString& number) {
        print(cardRecord(timestampText(std::chrono::system_clock::now()), number.toStdString()));
    });
    QObject::connect(&engines, &Engines::cardAnswered, &context, [&] {
        if (command.count && ++cards >= *command.count)
            done.finish(ExitStatus::Success);
    });
    // The cards still come and are printed; the command fails at its end.
    QObject::connect(
        &engines, &Engines::readerStateChanged, &context, [&](const ReaderLinkState& state) {
            if (state.deviceIdMissedAfterMs == 0 || std::exchange(deviceIdMissed, true))
                return;
            printer.complain(QStringLiteral("no device ID from the reader in %1 s")
                                 .arg(state.deviceIdMissedAfterMs / 1000.0)
                                 .toStdString());
        });

    const QString ip = QString::fromStdString(command.ip);
    if (const QString problem = connectReader(host, ip, interrupt); !problem.isEmpty()) {
        printer.complain(problem.toStdString());
        return interrupt.interrupted() ? ExitStatus::Interrupted : ExitStatus::Failed;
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
    const ExitStatus status = done.wait();
    const bool cardsLost = tellDroppedCards(engines, printer);
    return cardsLost || deviceIdMissed ? ExitStatus::Failed : status;
}

} // namespace rmt
