// The engines on the in-memory net with no window: a test sets what a user
// would have typed, drives an engine and plays the peers through `net`.
#pragma once

#include "engines/engine_parts.h"
#include "engines/engines.h"
#include "fake_net.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace rmt::test {

// The MACs of these texts, as the search and the read by MAC await them.
inline std::vector<PackedMac> packedMacs(const QStringList& texts) {
    std::vector<PackedMac> macs;
    for (const QString& text : texts)
        macs.push_back(PackedMac::of(text.toStdString()).value());
    return macs;
}

struct EngineRig {
    FakeNetServices net;
    NetSettings settings = testSettings();
    SweepInputs sweepInputs{QStringLiteral("10.0.0"), 2, 254, 300, 64, {}};
    ConfigInputs config;
    std::optional<QString> targetMac;
    QString targetAddress; // where the chosen module was found; empty: not known
    Engines engines{net, settings, EngineInputs{[this] { return sweepInputs; }}};

    Session& session() { return engines.parts().session; }
    // The module and values above, as a write or a read takes them when it starts.
    ConfigTarget target() const { return {targetMac, targetAddress}; }
    WriteOrder order(bool withIdConfig,
                     std::optional<std::vector<ConfigItem>> items = std::nullopt) const {
        return {target(), config, withIdConfig, std::move(items)};
    }
};

} // namespace rmt::test
