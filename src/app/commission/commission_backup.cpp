#include "app/commission/commission_backup.h"

#include <QTimer>

namespace rmt {

CommissionBackup::CommissionBackup(NetServices& net, const NetSettings& settings)
    : m_net(net), m_settings(settings) {
    // The main window keeps its own reply port.
    m_settings.localPort = 0;
    // A module gets the wait of the command line's read, not the 50 s of
    // "Read Config": a module that answers at all answers within a second,
    // and a silent one among many is not worth waiting for that long.
}

CommissionBackup::~CommissionBackup() {
    closeHost();
}

// Every frame of a read that finished was answered or timed out: the host
// closes without the reply tick it waits otherwise.
void CommissionBackup::closeHost() {
    m_read.reset();
    if (m_host)
        m_host->skipSettle();
    m_host.reset();
}

QString CommissionBackup::start(const QStringList& macs) {
    closeHost();
    m_macs.clear();
    for (const QString& mac : macs)
        if (!m_macs.contains(mac, Qt::CaseInsensitive))
            m_macs << mac;
    m_outcomes.clear();
    m_host = std::make_unique<EngineHost>(m_net, m_settings);
    m_host->engines().chooseListUse(ListUse::Configuration);
    if (!m_host->engines().bindReplyPort()) {
        const QString problem = m_host->engines().replyPortError();
        closeHost();
        return problem;
    }
    readNext();
    return {};
}

void CommissionBackup::readNext() {
    if (m_outcomes.size() == std::size_t(m_macs.size())) {
        closeHost();
        return emit finished();
    }
    const QString& mac = m_macs[qsizetype(m_outcomes.size())];
    m_read = std::make_unique<ModuleRead>(m_host->engines(), mac);
    // The read ends inside an engine's report: the next one starts once
    // that report is over.
    connect(m_read.get(), &ModuleRead::finished, this, [this](const ModuleRecord& outcome) {
        QTimer::singleShot(0, this, [this, outcome] {
            m_read.reset();
            m_outcomes.push_back(outcome);
            readNext();
        });
    });
    emit reading(int(m_outcomes.size()) + 1, int(m_macs.size()));
    m_read->start();
}

} // namespace rmt
