// The engines on sockets of their own, fed from a command's options or a
// batch's rows instead of the main window's controls: the sweep's inputs
// here, a write or read its plan when it starts. The net services make the sockets and timers: the
// real ones in the programs, the in-memory ones in tests.
#pragma once

#include "engines/engines.h"

#include <array>
#include <optional>
#include <string>

namespace rmt {

class NetServices;

class EngineHost {
public:
    EngineHost(NetServices& net, const NetSettings& settings);
    virtual ~EngineHost(); // a QtEngineHost goes by a pointer to its EngineHost too
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Engines& engines() { return m_engines; }
    NetServices& net() { return m_net; }
    // Every frame handed to the sockets has left (each was answered): the
    // host closes without the reply tick it waits otherwise.
    void skipSettle() { m_settled = true; }
    const NetSettings& settings() const { return m_settings; }

    void setSweep(const SweepInputs& inputs) { m_sweep = inputs; }

private:
    NetSettings m_settings;
    NetServices& m_net;
    SweepInputs m_sweep;
    Engines m_engines;
    bool m_settled = false;
};

} // namespace rmt
