#include "app/commission/commission_ask.h"

#include <QTimer>

namespace rmt {

CommissionAsk::CommissionAsk(NetServices& net, const NetSettings& settings)
    : m_net(net), m_settings(settings) {
    // The main window keeps its own reply port.
    m_settings.localPort = 0;
}

CommissionAsk::~CommissionAsk() {
    closeHost();
}

void CommissionAsk::closeHost() {
    m_locate.reset();
    if (m_host)
        m_host->skipSettle();
    m_host.reset();
}

QString CommissionAsk::start(const QStringList& macs) {
    closeHost();
    m_found.clear();
    m_host = std::make_unique<EngineHost>(m_net, m_settings);
    m_host->engines().chooseListUse(ListUse::Configuration);
    if (!m_host->engines().bindReplyPort()) {
        const QString problem = m_host->engines().replyPortError();
        closeHost();
        return problem;
    }
    m_locate = std::make_unique<ModuleLocate>(m_host->engines(), macs);
    // The asking ends inside the socket's or the timer's report: the host
    // closes once that report is over.
    connect(m_locate.get(), &ModuleLocate::finished, this, [this] {
        QTimer::singleShot(0, this, [this] {
            m_found = m_locate->found();
            closeHost();
            emit finished();
        });
    });
    m_locate->start();
    return {};
}

} // namespace rmt
