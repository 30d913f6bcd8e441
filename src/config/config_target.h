// The module configuration goes to, as the user named it, and how a send to
// it went.
#pragma once

#include <QString>
#include <optional>

namespace rmt {

enum class TargetStatus { Ready, NoDevice, NotMacText };
enum class SendStatus { Sent, NoTarget, NotConnected, Refused };

// The module the frames go to, as the user named it when the work began: the
// MacText listed beside it (nullopt when no device was chosen) and the address
// it was found at (empty when not known).
struct ConfigTarget {
    std::optional<QString> mac;
    QString address = {};
};

} // namespace rmt
