#include "app/commission/commission_backup.h"

#include "app/commission/commission_run.h"

#include <QTimer>

namespace rmt {

CommissionBackup::CommissionBackup(NetServices& net, const NetSettings& settings,
                                   const Engines& searched)
    : m_side(net, settings, searched) {}

CommissionBackup::~CommissionBackup() {
    closeHost();
}

// Every frame of a read that finished was answered or timed out: the host
// closes without the reply tick it waits otherwise.
void CommissionBackup::closeHost() {
    m_batch.reset();
    m_side.close();
}

QString CommissionBackup::start(const QStringList& macs) {
    closeHost();
    m_macs.clear();
    for (const QString& mac : macs)
        if (!m_macs.contains(mac, Qt::CaseInsensitive))
            m_macs << mac;
    m_outcomes.clear();
    if (const QString problem = m_side.open(); !problem.isEmpty())
        return problem;
    // A module gets the wait of the command line's read, not the 50 s of
    // "Read Config": a module that answers at all answers within a second,
    // and a silent one among many is not worth waiting for that long.
    m_batch =
        std::make_unique<BatchRead>(m_side.host(), m_side.settings(), CommissionRun::kMostAtOnce);
    // The count tells the module awaited next: one more than those read.
    connect(m_batch.get(), &BatchRead::settled, this, [this] {
        if (++m_read < m_macs.size())
            emit reading(m_read + 1, int(m_macs.size()));
    });
    // The last read ends inside the batch's report: the host closes once
    // that report is over.
    connect(m_batch.get(), &BatchRead::finished, this, [this] {
        QTimer::singleShot(0, this, [this] {
            m_outcomes = m_batch->outcomes();
            closeHost();
            emit finished();
        });
    });
    m_read = 0;
    emit reading(1, int(m_macs.size()));
    m_batch->start(m_macs);
    return {};
}

} // namespace rmt
