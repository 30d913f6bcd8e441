#include "cli/network_choice.h"

#include "net/machine_adapters.h"
#include "net/settings.h"
#include "site/value_checks.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <algorithm>

namespace rmt {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The adapter's broadcast address and the PC's address on it.
QString useAdapter(const QString& name, NetSettings& settings) {
    const QNetworkInterface adapter = QNetworkInterface::interfaceFromName(name);
    if (!adapter.isValid())
        return QStringLiteral("there is no network adapter named \"%1\"").arg(name);
    if (!adapter.flags().testFlag(QNetworkInterface::IsUp))
        return QStringLiteral("the network adapter \"%1\" is not up").arg(name);
    for (const QNetworkAddressEntry& entry : adapter.addressEntries()) {
        if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol || entry.broadcast().isNull())
            continue;
        settings.broadcastAddress = entry.broadcast().toString();
        if (settings.localAddress.isEmpty())
            settings.localAddress = entry.ip().toString();
        return {};
    }
    return QStringLiteral("the network adapter \"%1\" has no IPv4 broadcast address").arg(name);
}

} // namespace

NetworkChoice chooseNetwork(const SearchOptions& options) {
    NetworkChoice choice;
    NetSettings& s = choice.settings;
    s.broadcastAddress = fromStd(options.broadcast);
    s.discoveryPort = static_cast<quint16>(options.modulePort);
    s.localPort = static_cast<quint16>(options.localPort);
    s.localAddress = fromStd(options.localIp);
    s.everyAdapter = options.everyAdapter;
    choice.adapter = fromStd(options.adapter);
    if (!choice.adapter.isEmpty())
        choice.problem = useAdapter(choice.adapter, s);
    return choice;
}

NetSettings readerSettings(int readerPort) {
    NetSettings settings;
    settings.readerPort = static_cast<quint16>(readerPort);
    return settings;
}

QString adapterFor(const QString& ip) {
    const QHostAddress address(ip);
    for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& entry : adapter.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
                address.isInSubnet(entry.ip(), entry.prefixLength()))
                return adapter.name();
    return {};
}

std::optional<PcNetwork> pcNetworkOf(const NetSettings& settings) {
    const QString pc = settings.localAddress.isEmpty() ? firstLocalIpv4() : settings.localAddress;
    const auto address = ipv4QuadOf(pc.toStdString());
    if (!address)
        return std::nullopt;
    const QHostAddress own(pc);
    for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& entry : adapter.addressEntries())
            if (entry.ip() == own)
                return PcNetwork{*address, ipv4QuadOf(entry.netmask().toString().toStdString())};
    return PcNetwork{*address, std::nullopt};
}

void warnOffNetwork(Printer& printer, const NetSettings& settings,
                    std::span<const ModuleItems> modules) {
    // On every adapter each module's network is that of the adapter it
    // answers on, not known before the search: no one network to judge by.
    if (settings.everyAdapter)
        return;
    const auto pc = pcNetworkOf(settings);
    if (!pc)
        return;
    // Each warning once, in the order first given, with the modules it is for.
    std::vector<std::pair<std::string, std::vector<std::string_view>>> warnings;
    for (const ModuleItems& module : modules)
        for (std::string& warning : networkWarnings(*module.items, *pc)) {
            auto same = std::find_if(warnings.begin(), warnings.end(),
                                     [&](const auto& w) { return w.first == warning; });
            if (same == warnings.end())
                same = warnings.insert(warnings.end(), {std::move(warning), {}});
            same->second.push_back(module.module);
        }
    for (const auto& [warning, macs] : warnings) {
        const std::string who = macs.size() == 1 ? std::string(macs.front())
                                                 : std::to_string(macs.size()) + " modules (" +
                                                       std::string(macs.front()) + " and " +
                                                       std::to_string(macs.size() - 1) + " more)";
        printer.complain("warning: " + who + ": " + warning);
    }
}

void warnOffNetwork(Printer& printer, const NetSettings& settings, const ItemSet& items,
                    std::string_view module) {
    const ModuleItems one{module, &items};
    warnOffNetwork(printer, settings, std::span(&one, 1));
}

} // namespace rmt
