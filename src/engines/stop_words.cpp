#include "engines/stop_words.h"

#include "config/codec_items.h"
#include "protocol/item_names.h"
#include "site/codec_write_items.h"

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace rmt {

const char kNoDeviceChosen[] = QT_TRANSLATE_NOOP(
    "WindowText",
    "No device is selected: the configuration goes to the module selected in the device list.");

namespace {

std::string optionText(ConfigItem item) {
    return std::string(optionName(item));
}

QString labelOf(ConfigItem item) {
    return QString::fromStdString(itemName(item));
}

QString faultText(const InputFault& fault) {
    return QString::fromStdString(describeFault(fault));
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

} // namespace

StopWords stopWords(const WriteStop& why) {
    switch (why.cause) {
    case WriteStop::Cause::BadInput:
        if (!why.fault)
            return {"a value cannot be sent",
                    QT_TRANSLATE_NOOP("WindowText",
                                      "The configuration item could not be sent; the write is "
                                      "stopped."),
                    {}};
        return {describeFault(*why.fault), nullptr, {faultText(*why.fault)}};
    case WriteStop::Cause::BadTarget: {
        const std::string reason = "\"" + why.mac.toStdString() + "\" is no MAC address";
        if (why.target == TargetStatus::NoDevice)
            return {reason,
                    kNoDeviceChosen,
                    {}};
        return {reason,
                nullptr,
                {faultText({"Device MAC", why.mac.toStdString(),
                            "six groups of two upper-case hexadecimal digits joined by \"-\""})}};
    }
    case WriteStop::Cause::NotSent:
        if (why.send == SendStatus::NotConnected)
            return {sendProblem(why.send),
                    QT_TRANSLATE_NOOP("WindowText",
                                      "There is no open connection to the module: click "
                                      "\"Connect\" and wait until the button reads \"CONFIG\"."),
                    {}};
        return {sendProblem(why.send),
                QT_TRANSLATE_NOOP("WindowText",
                                  "The configuration item could not be sent; the write is "
                                  "stopped."),
                {}};
    case WriteStop::Cause::Refused:
        return {"the module refused " + optionText(why.refused),
                QT_TRANSLATE_NOOP("WindowText",
                                  "The module refused the item %1; the write is stopped and the "
                                  "module has not saved the new settings."),
                {labelOf(why.refused)}};
    case WriteStop::Cause::Unanswered:
        return {"no acknowledgement of " + optionText(why.refused) + " after " +
                    std::to_string(why.tries) + " tries",
                QT_TRANSLATE_NOOP("WindowText", "通信错误！"),
                {}};
    case WriteStop::Cause::NoRecord:
        return {"the module did not send its settings before the write; nothing was written",
                QT_TRANSLATE_NOOP("WindowText",
                                  "The module did not send its settings before the write, so "
                                  "nothing was written; check that it is on and reachable, then "
                                  "try again."),
                {}};
    case WriteStop::Cause::WrongModule:
        return {"the module at " + why.address.toStdString() + " is " + why.found.toStdString() +
                    ", not " + why.mac.toStdString() + "; nothing was written",
                QT_TRANSLATE_NOOP("WindowText", "The module at %1 is %2, not %3; nothing was "
                                                "written."),
                {why.address, why.found, why.mac}};
    }
    return {};
}

} // namespace rmt
