/*
 * Asks for modules by MAC on a host opened just for that: start() opens it, runs a ModuleLocate on
 * its engines, and once that has finished copies out the finds, lets the main window's engines
 * keep the routes, closes the host and emits finished().
 */
#include "app/commission/commission_ask.h"

#include <QTimer>

namespace rmt {

CommissionAsk::CommissionAsk(NetServices& net, const NetSettings& settings, Engines& searched)
    : m_searched(searched), m_side(net, settings, searched) {}

CommissionAsk::~CommissionAsk() {
    closeHost();
}

void CommissionAsk::closeHost() {
    // The locate works on the side host's engines, so it goes before that host closes.
    m_locate.reset();
    m_side.close();
}

QString CommissionAsk::start(const QStringList& macs) {
    closeHost();
    m_found.clear();
    if (const QString problem = m_side.open(); !problem.isEmpty())
        return problem;
    std::vector<PackedMac> asked;
    for (const QString& mac : macs)
        if (const std::optional<PackedMac> packed = PackedMac::of(mac.toStdString()))
            asked.push_back(*packed);
    m_locate = std::make_unique<ModuleLocate>(m_side.host().engines(), std::move(asked));
    // The asking ends inside the socket's or the timer's report: the host
    // closes once that report is over.
    connect(m_locate.get(), &ModuleLocate::finished, this, [this] {
        QTimer::singleShot(0, this, [this] {
            m_found = m_locate->found();
            m_searched.keepRoutesFoundBy(m_side.host().engines());
            closeHost();
            emit finished();
        });
    });
    m_locate->start();
    return {};
}

} // namespace rmt
