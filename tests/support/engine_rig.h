// The engines on the in-memory net with no window: a test sets what a user
// would have typed, drives an engine and plays the peers through `net`.
#pragma once

#include "fake_net.h"
#include "engines/engines.h"

#include <QString>
#include <array>
#include <optional>
#include <string>

namespace rmt::test {

struct EngineRig {
    FakeNetServices net;
    NetSettings settings = testSettings();
    SweepInputs sweepInputs{QStringLiteral("10.0.0"), 2, 254, 300, 64, {}};
    ConfigInputs config;
    std::optional<QString> targetMac;
    QString targetAddress; // where the chosen module was found; empty: not known
    Engines engines{net, settings,
                    EngineInputs{[this] { return sweepInputs; }, [this] { return config; },
                                 [this] { return targetMac; },
                                 [this] { return targetAddress; }}};

    Session& session() { return engines.session; }
};

} // namespace rmt::test
