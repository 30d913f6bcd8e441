// The engines on sockets of their own, fed from a command's options or a
// batch's rows instead of the main window's controls: the module the
// configuration goes to, the items to write, the sweep's inputs and the relay
// states. The net services make the sockets and timers: the real ones in the
// programs, the in-memory ones in tests.
#pragma once

#include "site/codec_write_items.h"
#include "engines/engines.h"
#include "net/net_services.h"

#include <array>
#include <optional>
#include <string>

namespace rmt {

class EngineHost {
public:
    EngineHost(NetServices& net, const NetSettings& settings);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Engines& engines() { return m_engines; }
    NetServices& net() { return m_net; }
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
    NetServices& m_net;
    std::optional<QString> m_target;
    QString m_targetAddress;
    ItemSet m_items;
    SweepInputs m_sweep;
    Engines m_engines;
    bool m_settled = false;
};

} // namespace rmt
