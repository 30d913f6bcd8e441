// The engines on real sockets, fed from a command's options instead of the
// window's controls: the module the configuration goes to, the items to
// write, the sweep's inputs and the relay states.
#pragma once

#include "cli/codec_write_items.h"
#include "engines/engines.h"
#include "net/qt_net.h"

#include <array>
#include <optional>
#include <string>

namespace rmt {

class EngineHost {
public:
    explicit EngineHost(const NetSettings& settings);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Engines& engines() { return m_engines; }
    // Every frame handed to the sockets has left (each was answered): the
    // host closes without the reply tick it waits otherwise.
    void skipSettle() { m_settled = true; }
    const NetSettings& settings() const { return m_settings; }

    // The MacText configuration frames are addressed to.
    void setTarget(const QString& mac) { m_target = mac; }
    // The address the module was found at; empty when not known.
    void setTargetAddress(const QString& address) { m_targetAddress = address; }
    void setItems(const ItemSet& items) { m_items = items; }
    void setSweep(const SweepInputs& inputs) { m_sweep = inputs; }

private:
    NetSettings m_settings;
    QtNetServices m_net;
    std::optional<QString> m_target;
    QString m_targetAddress;
    ItemSet m_items;
    SweepInputs m_sweep;
    Engines m_engines;
    bool m_settled = false;
};

} // namespace rmt
