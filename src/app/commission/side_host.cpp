#include "app/commission/side_host.h"

namespace rmt {

SideHost::SideHost(NetServices& net, const NetSettings& settings, const Engines& searched)
    : m_net(net), m_settings(settings), m_searched(searched) {
    // The main window keeps its own reply port.
    m_settings.localPort = 0;
}

SideHost::~SideHost() {
    close();
}

QString SideHost::open() {
    close();
    m_host = std::make_unique<EngineHost>(m_net, m_settings);
    m_host->engines().chooseListUse(ListUse::Configuration);
    m_host->engines().followRoutesOf(m_searched);
    // An ask by MAC goes out where the main window's "Search on" points.
    m_host->engines().chooseSearchScope(m_searched.searchScope());
    if (m_host->engines().bindReplyPort())
        return {};
    const QString problem = m_host->engines().replyPortError();
    close();
    return problem;
}

void SideHost::close() {
    if (m_host)
        m_host->skipSettle();
    m_host.reset();
}

} // namespace rmt
