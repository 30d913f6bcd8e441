// A crowd of modules over several bridges (root): a pc namespace on one to
// four bridges, each its own /24, and one namespace per module, the modules
// dealt to the bridges in turn. Built by scripts/netns-lab bridges; removed
// again when the lab goes, whatever happened.
#pragma once

#include "netns_lab.h"

#include <QList>
#include <QString>

namespace rmt::test {

class BridgeCrowdLab {
public:
    static constexpr int kMostBridges = 4;
    static constexpr int kMostOnABridge = 250;

    // Bridge b is br<b> at 10.<b>.0.1/24, the default route on br1; module k
    // (from 1) is on bridge (k-1) % BRIDGES + 1.
    BridgeCrowdLab(const QString& tag, int bridges, int modules);
    ~BridgeCrowdLab();
    BridgeCrowdLab(const BridgeCrowdLab&) = delete;
    BridgeCrowdLab& operator=(const BridgeCrowdLab&) = delete;

    // Empty once the lab stands; why it does not otherwise.
    QString error() const { return m_error; }
    QString pcNamespace() const;
    const QList<LabModule>& modules() const { return m_modules; }
    // The bridge of each module, in the order of modules().
    const QList<int>& bridges() const { return m_bridges; }
    // What the window tells of a row seen on bridge B: "br2 (10.2.0.1/24)".
    static QString adapterLabel(int bridge);

private:
    QString m_tag;
    QString m_error;
    QList<LabModule> m_modules;
    QList<int> m_bridges;
};

} // namespace rmt::test
