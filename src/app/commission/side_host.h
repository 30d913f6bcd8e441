// A host of the commissioning window's own beside the main window's engines:
// bound to a reply port the system chooses, made afresh for each job and
// closed without the reply tick once every frame of the job was answered.
// Each module goes through the adapter the main window's engines saw it via;
// an ask by MAC goes out on their "Search on" choice.
#pragma once

#include "engines/engine_host.h"

#include <QString>
#include <memory>

namespace rmt {

class SideHost {
public:
    // `searched`: the main window's engines, which outlive the host.
    SideHost(NetServices& net, const NetSettings& settings, const Engines& searched);
    ~SideHost();

    // A fresh host with its reply port bound; the problem when the port
    // cannot be had (no host then), else empty.
    QString open();
    void close();
    EngineHost& host() { return *m_host; }
    const NetSettings& settings() const { return m_settings; }

private:
    NetServices& m_net;
    NetSettings m_settings;
    const Engines& m_searched;
    std::unique_ptr<EngineHost> m_host;
};

} // namespace rmt
