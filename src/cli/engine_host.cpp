#include "cli/engine_host.h"

namespace rmt {

EngineHost::EngineHost(const NetSettings& settings)
    : m_settings(settings), m_net(settings.localAddress),
      m_engines(m_net, m_settings,
                {[this] { return m_sweep; }, [this] { return m_items.inputs; },
                 [this] { return m_target; }, [this] { return m_captions; }}) {}

EngineHost::~EngineHost() {
    m_engines.shutDown();
}

} // namespace rmt
