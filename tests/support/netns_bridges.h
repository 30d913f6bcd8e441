// A lab of network namespaces for a PC with several adapters (root): a pc
// namespace with two bridges in two subnets and a third interface that is
// down, and one namespace per module, each on one bridge by a veth pair.
// Nothing is created in the caller's namespace; the lab is removed again
// (by scripts/netns-lab down) when it goes, whatever happened.
#pragma once

#include "netns_lab.h"

#include <QList>
#include <QString>

namespace rmt::test {

struct BridgeModule {
    int bridge;      // 1 or 2
    QString address; // its own IPv4 address, with prefix: "10.2.0.2/24"
};

class TwoBridgeLab {
public:
    // The pc has br1 10.1.0.1/24 (and the default route, as an office LAN
    // has), br2 10.2.0.1/24 and eth3 10.3.0.1/24, down. A module whose
    // address lies outside its bridge's subnet answers through a default
    // route onto its link, as a module on its factory address does.
    TwoBridgeLab(const QString& tag, const QList<BridgeModule>& modules);
    ~TwoBridgeLab();
    TwoBridgeLab(const TwoBridgeLab&) = delete;
    TwoBridgeLab& operator=(const TwoBridgeLab&) = delete;

    QString error() const { return m_error; }
    QString pcNamespace() const;
    // The namespaces of the modules, in the order given.
    const QList<LabModule>& modules() const { return m_modules; }

private:
    bool ip(const QStringList& arguments);
    bool inNamespace(const QString& ns, const QStringList& command);

    QString m_tag;
    QString m_error;
    QList<LabModule> m_modules;
};

} // namespace rmt::test
