// "Load file…" for the modules of a file that the list does not have: each
// asked by its MAC (ModuleLocate) on a host of its own; those that answer
// become rows at the address they answered from, and the main window's
// engines keep the adapter each answered on, as they keep their search's.
#pragma once

#include "app/commission/side_host.h"
#include "engines/module_locate.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

namespace rmt {

class CommissionAsk : public QObject {
    Q_OBJECT
public:
    // `searched`: the main window's engines, which outlive the ask.
    CommissionAsk(NetServices& net, const NetSettings& settings, Engines& searched);
    ~CommissionAsk() override;

    // Asks for the modules with these MACs; finished() follows. The problem
    // when nothing can be asked (no reply port), else empty.
    QString start(const QStringList& macs);
    bool running() const { return m_locate != nullptr; }
    // The modules that answered, once finished() came.
    const std::vector<FoundDevice>& found() const { return m_found; }

signals:
    void finished();

private:
    void closeHost();

    Engines& m_searched;
    SideHost m_side;
    std::vector<FoundDevice> m_found;
    std::unique_ptr<ModuleLocate> m_locate;
};

} // namespace rmt
