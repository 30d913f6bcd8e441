/*
 * Writes items to one module and turns what the engines report into a single verdict with its
 * reason. writeAndVerify() sets the target and the choices on the host, connects the engines'
 * signals to a Completion, starts the write and waits. A pass takes both the engine's verified
 * signal and no mismatch from the assign check. stopReason() and the small helpers only put causes
 * into words.
 */
#include "cli/module_write.h"

#include "cli/assign_check.h"
#include "config/codec_items.h"

namespace rmt {

namespace {

std::string itemText(ConfigItem item) {
    return std::string(optionName(item));
}

std::string sendProblem(SendStatus status) {
    switch (status) {
    case SendStatus::NotConnected:
        return "the TCP connection to the module is gone";
    case SendStatus::NoTarget:
        return "no module to send to";
    default:
        return "the network did not take the frame";
    }
}

std::string differencesText(const std::vector<ReadBackDifference>& differences) {
    std::string text;
    for (const ReadBackDifference& difference : differences)
        text += (text.empty() ? "" : "; ") + describeDifference(difference);
    return "read back differs: " + text;
}

} // namespace

std::string stopReason(const WriteStop& why) {
    switch (why.cause) {
    case WriteStop::Cause::BadInput:
        return why.fault ? describeFault(*why.fault) : "a value cannot be sent";
    case WriteStop::Cause::BadTarget:
        return "\"" + why.mac.toStdString() + "\" is no MAC address";
    case WriteStop::Cause::NotSent:
        return sendProblem(why.send);
    case WriteStop::Cause::Refused:
        return "the module refused " + itemText(why.refused);
    case WriteStop::Cause::Unanswered:
        // The item that got no acknowledgement comes in the same field as a refused one.
        return "no acknowledgement of " + itemText(why.refused) + " after " +
               std::to_string(why.tries) + " tries";
    case WriteStop::Cause::NoRecord:
        return "the module did not send its settings before the write; nothing was written";
    case WriteStop::Cause::WrongModule:
        return "the module at " + why.address.toStdString() + " is " + why.found.toStdString() +
               ", not " + why.mac.toStdString() + "; nothing was written";
    }
    // The switch has no default, so a compiler can warn when a cause is added without its text
    // here.
    return {};
}

Verdict writeAndVerify(EngineHost& host, const QString& mac, const ItemSet& items,
                       InterruptWatch& interrupt, const QString& address) {
    Engines& engines = host.engines();
    host.setTarget(mac);
    host.setTargetAddress(address);
    host.setItems(items);
    engines.session.leaveReaderLink();
    // Target, items and first step are set before the signals are connected and the write starts;
    // start() itself takes no arguments and works from what was chosen here.
    engines.write.chooseFirstStep(true);
    engines.write.chooseItems(items.items);

    Verdict verdict;
    Completion done(interrupt, ExitStatus::Failed);
    // The first reason wins: once `done` is finished, a later failure signal leaves the verdict as
    // it is.
    auto fail = [&](std::string reason) {
        if (done.finished())
            return;
        verdict.reason = std::move(reason);
        done.finish(ExitStatus::Failed);
    };
    // Destroyed before `fail`, `done` and `verdict`, which the connected lambdas use by reference.
    QObject context;
    QObject::connect(&engines.write, &ConfigWrite::stopped, &context,
                     [&](const WriteStop& why) { fail(stopReason(why)); });
    QObject::connect(&engines.read, &ConfigRead::readBackUnanswered, &context, [&] {
        // The wait is in milliseconds and the division drops the remainder: 5500 is told as 5 s.
        fail("saved, not verified: no answer in " +
             std::to_string(host.settings().times.readBackWait / 1000) + " s");
    });
    QObject::connect(&engines.read, &ConfigRead::saveFailed, &context, [&](bool recordRead) {
        fail(recordRead ? "no acknowledgement of save, and the module holds other settings"
                        : "no acknowledgement of save, and no answer to the read-back");
    });
    QObject::connect(&engines.read, &ConfigRead::readBackDiffers, &context,
                     [&](const std::vector<ReadBackDifference>& differences) {
                         std::string reason = differencesText(differences);
                         // The assign mismatch is added to the differences only when the engine
                         // holds a record for this MAC; without one the differences alone are the
                         // reason.
                         if (const auto record = engines.read.lastRecord(mac))
                             if (const std::string assign = assignMismatch(items, *record);
                                 !assign.empty())
                                 reason += "; " + assign;
                         fail(reason);
                     });
    // The engine's signal is not yet a pass: an assign mismatch in the last record still fails the
    // write. With no record at hand there is nothing to compare, and the signal decides.
    QObject::connect(&engines.read, &ConfigRead::verified, &context, [&] {
        const auto record = engines.read.lastRecord(mac);
        const std::string assign = record ? assignMismatch(items, *record) : std::string();
        if (!assign.empty())
            return fail("read back differs: " + assign);
        done.finish(ExitStatus::Success);
    });

    // Preparation belongs to UDP only and has to come before start() sends on the channel.
    if (engines.session.transport == Transport::Udp)
        engines.channel.prepareUdp();
    engines.write.start();
    verdict.status = done.wait();
    // The handlers above give their reason along with the failure, so a failure without one is the
    // interrupt.
    if (!verdict.pass() && verdict.reason.empty())
        verdict.reason = "interrupted";
    // Reached on every outcome, so an exchange still open after an interrupt does not run on once
    // this call has returned.
    engines.exchange.cancel();
    return verdict;
}

} // namespace rmt
