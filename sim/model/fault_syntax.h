// The command-line form of a fault: KIND[=N][:REQUEST][@MODULE], for example
// no-answer:read-config@2, late=300:discovery, garbage=8:device-id,
// close-after=3, record-size=100, refuse-tcp@1, card-after=65:relay-set, silent-tcp@2,
// drop-in=30, restart=1600:gateway, refuse-then-ack=300:config, junk=200,
// strays=200, split-card=300:device-id, trickle=1000.
#pragma once

#include "model/faults.h"

#include <optional>
#include <string>
#include <string_view>

namespace rmt::sim {

struct FaultSetting {
    Fault fault;
    int module = 0; // 1, 2, ...; 0: every module
    bool operator==(const FaultSetting&) const = default;
};

// The fault, or nothing with the reason in error.
std::optional<FaultSetting> parseFault(std::string_view text, std::string& error);

// One line per fault kind, for the help text.
std::string faultSyntaxHelp();

} // namespace rmt::sim
