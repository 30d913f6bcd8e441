#include "engines/module_locate.h"

#include "config/codec.h"
#include "engines/engine_parts.h"
#include "net/byte_array.h"

namespace rmt {

ModuleLocate::ModuleLocate(Engines& engines, std::vector<PackedMac> macs)
    : m_engines(engines), m_asked(std::move(macs)), m_timer(engines.parts().net().makeTimer()) {
    m_timer->setInterval(kRepeatMs);
    connect(m_timer.get(), &IntervalTimer::tick, this, &ModuleLocate::tick);
    connect(&engines.parts().winsockudp(), &UdpPort::datagramArrived, this,
            &ModuleLocate::datagramArrived);
}

ModuleLocate::~ModuleLocate() {
    m_timer->stop();
}

void ModuleLocate::start() {
    m_started = true;
    if (m_asked.allCame())
        return finish();
    sendRound();
    m_timer->start();
}

void ModuleLocate::stop() {
    finish();
}

// Where the search went: its one address, or each adapter it went out on,
// to that adapter's broadcast and to the limited broadcast through it. On
// engines that did not search, the adapters the scope names now.
std::vector<ModuleLocate::Broadcast> ModuleLocate::broadcasts() const {
    std::vector<Broadcast> to;
    const SearchScope& scope = m_engines.searchScope();
    if (!scope.onAdapters()) {
        to.push_back({scope.target, 0});
        return to;
    }
    QList<Adapter> adapters = m_engines.searchReport().adapters;
    if (adapters.isEmpty())
        for (const Adapter& a : m_engines.searchAdapters())
            if (scope.kind == SearchScope::Kind::AllAdapters || a.name == scope.target)
                adapters.append(a);
    for (const Adapter& a : std::as_const(adapters)) {
        if (!a.broadcast.isEmpty() && a.broadcast != kLimitedBroadcast)
            to.push_back({a.broadcast, a.index});
        to.push_back({kLimitedBroadcast, a.index});
    }
    return to;
}

void ModuleLocate::sendRound() {
    ++m_rounds;
    const ConfigPayload request = encodeConfigItem(ConfigItem::ReadConfig, {}).payload;
    Session& s = m_engines.parts().session;
    s.winsockudp.setRemotePort(s.settings.discoveryPort);
    for (const Broadcast& to : broadcasts()) {
        s.winsockudp.setRemoteHost(to.host);
        s.winsockudp.setRemoteInterface(to.interfaceIndex);
        m_asked.forEachWaiting([&](const PackedMac& mac) {
            s.winsockudp.send(toByteArray(wrapAddressedFrame(request, deviceAddressOf(mac))));
        });
    }
    // What follows goes by the route it chooses itself.
    s.winsockudp.setRemoteInterface(0);
}

void ModuleLocate::tick() {
    if (m_rounds * kRepeatMs >= kWaitMs)
        return finish();
    sendRound();
}

// Only a whole record that carries a MAC asked for counts: it names the
// module, wherever it comes from.
void ModuleLocate::datagramArrived(const QByteArray& bytes, const QString& sender,
                                   int arrivalInterface) {
    if (!m_started || m_finished)
        return;
    const Bytes view{reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size())};
    const std::optional<ConfigBlock> block = decodeConfigBlock(trimReply(view));
    if (!block)
        return;
    // The record tells the last four bytes of its MAC.
    const std::optional<PackedMac> asked = m_asked.takeByTail(block->macTail);
    if (!asked)
        return;
    const QString mac = QString::fromStdString(asked->text());
    std::optional<Adapter> via;
    for (const Adapter& a : m_engines.parts().net().adapters())
        if (arrivalInterface > 0 && a.index == arrivalInterface)
            via = a;
    // As after a search on adapters, its configuration goes through the
    // adapter it answered on.
    if (via && m_engines.searchScope().onAdapters())
        m_engines.parts().noteRoute(mac, *via);
    const FoundDevice device{int(m_found.size()), sender, mac, via, via && !via->holds(sender)};
    m_found.push_back(device);
    emit located(device);
    if (m_asked.allCame())
        finish();
}

void ModuleLocate::finish() {
    if (m_finished)
        return;
    m_finished = true;
    m_timer->stop();
    emit finished();
}

} // namespace rmt
