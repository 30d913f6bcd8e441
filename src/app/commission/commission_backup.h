// "Save settings of the listed modules…": the configuration record of every
// listed module read by its MAC, side by side on hosts of its own, as
// `reader-module-cli read --all` reads them.
#pragma once

#include "app/commission/side_host.h"
#include "engines/batch_read.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

namespace rmt {

class CommissionBackup : public QObject {
    Q_OBJECT
public:
    CommissionBackup(NetServices& net, const NetSettings& settings, const Engines& searched);
    ~CommissionBackup() override;

    // Reads the modules with these MACs, each once; finished() follows the
    // last. The problem when nothing can be read (no reply port), else empty.
    QString start(const QStringList& macs);
    bool running() const { return m_batch != nullptr; }
    const QStringList& macs() const { return m_macs; }
    // One per MAC, in order, once finished() came.
    const std::vector<ModuleRecord>& outcomes() const { return m_outcomes; }

signals:
    // Module `number` (from 1) of `count` is awaited: those before it are read.
    void reading(int number, int count);
    void finished();

private:
    void closeHost();

    SideHost m_side;
    QStringList m_macs;
    std::vector<ModuleRecord> m_outcomes;
    std::unique_ptr<BatchRead> m_batch;
    int m_read = 0; // reads settled
};

} // namespace rmt
