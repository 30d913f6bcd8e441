/*
 * Has the lab script build the bridges and modules, then reads back one line for each module,
 * holding its namespace, address and bridge number. A failure leaves its reason in m_error and
 * both lists empty.
 */
#include "netns_bridge_crowd.h"

namespace rmt::test {

using namespace Qt::StringLiterals;

BridgeCrowdLab::BridgeCrowdLab(const QString& tag, int bridges, int modules) : m_tag(tag) {
    NetnsLab::removeLabsOfGoneProcesses();
    QString output;
    if (!runNetnsLabScript({u"bridges"_s, tag, QString::number(bridges), QString::number(modules)},
                           &output, &m_error))
        return;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ');
        if (parts.size() == 3) {
            m_modules.append({parts[0], parts[1]});
            m_bridges.append(parts[2].toInt());
        }
    }
    // Both lists are cleared together because entry i of one belongs to entry i of the other.
    if (m_modules.size() != modules) {
        m_error = u"netns-lab made %1 of %2 modules"_s.arg(m_modules.size()).arg(modules);
        m_modules.clear();
        m_bridges.clear();
    }
}

// Also runs when the constructor gave up early, so a half-built lab is taken down too.
BridgeCrowdLab::~BridgeCrowdLab() {
    QString output;
    QString ignored;
    runNetnsLabScript({u"down"_s, m_tag}, &output, &ignored);
}

QString BridgeCrowdLab::pcNamespace() const {
    return u"rmt-%1-pc"_s.arg(m_tag);
}

QString BridgeCrowdLab::adapterLabel(int bridge) {
    return u"br%1 (10.%1.0.1/24)"_s.arg(bridge);
}

} // namespace rmt::test
