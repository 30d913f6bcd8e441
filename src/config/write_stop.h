// Why a write stopped before its end, as the front ends are told it.
#pragma once

#include "config/codec_items.h"
#include "config/config_target.h"

#include <QString>
#include <optional>

namespace rmt {

// Why a write stopped before its end; nothing more goes out.
struct WriteStop {
    enum class Cause {
        BadInput,
        BadTarget,
        NotSent,
        Refused,     // the module refused an item and did not take it in the item's wait
        Unanswered,  // no acknowledgement of an item after every try
        NoRecord,    // the module's settings could not be read before writing
        WrongModule, // the module the link leads to is not the one chosen
    } cause;
    std::optional<InputFault> fault = {};      // BadInput
    TargetStatus target = TargetStatus::Ready; // BadTarget
    QString mac = {}; // BadTarget: the MacText that failed; WrongModule: the one chosen
    SendStatus send = SendStatus::Sent;    // NotSent
    ConfigItem refused = ConfigItem::Save; // Refused, Unanswered: the item
    int tries = 0;                         // Unanswered
    QString found = {};                    // WrongModule: the MacText the module has
    QString address = {};                  // WrongModule: where it was reached
};

} // namespace rmt
