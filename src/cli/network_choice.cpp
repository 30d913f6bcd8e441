/*
 * Turns options into network settings and relates addresses to the PC's adapters. chooseNetwork()
 * copies the options and, for a named adapter, lets useAdapter() set the addresses from it.
 * pcNetworkOf() finds the PC's address and mask, and warnOffNetwork() judges the modules' items
 * against them. The adapters are asked for from the system on each call, so an answer holds for
 * that moment only.
 */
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
        // An IPv6 entry, or one without a broadcast address such as a point-to-point link, is
        // passed over. The first entry that fits is taken, even when the adapter has several.
        if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol || entry.broadcast().isNull())
            continue;
        settings.broadcastAddress = entry.broadcast().toString();
        // A local address given in the options is kept, while the broadcast address from the
        // options has just been replaced by the adapter's.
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
    // The casts keep the low 16 bits, so the ports must lie within 0 to 65535 by now: 65537 would
    // become 1.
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
    // The address is good but no adapter holds it, so only the mask is left out; nullopt for the
    // whole result means there is no usable address.
    return PcNetwork{*address, std::nullopt};
}

void warnOffNetwork(Printer& printer, const NetSettings& settings,
                    std::span<const ApplyModule> modules) {
    // On every adapter each module's network is that of the adapter it
    // answers on, not known before the search: no one network to judge by.
    if (settings.everyAdapter)
        return;
    const auto pc = pcNetworkOf(settings);
    if (!pc)
        return;
    // Each warning once, in the order first given, with the first module it
    // is for and their count.
    struct Told {
        // `first` is an index into the span of modules, and `modules` counts how often the warning
        // came.
        std::string warning;
        std::size_t first = 0;
        std::size_t modules = 0;
    };
    std::vector<Told> warnings;
    for (std::size_t i = 0; i < modules.size(); ++i)
        for (std::string& warning : networkWarnings(modules[i].items, *pc)) {
            // Warnings are the same when their texts are equal. A linear search keeps them in the
            // order they first came, which a sorted container would lose.
            auto same = std::find_if(warnings.begin(), warnings.end(),
                                     [&](const Told& w) { return w.warning == warning; });
            // The text is moved only after the comparison is over. insert() may relocate the
            // elements, so `same` is taken from its result. A new entry starts at 0 because the
            // increment below counts its first module too.
            if (same == warnings.end())
                same = warnings.insert(warnings.end(), {std::move(warning), i, 0});
            ++same->modules;
        }
    for (const Told& told : warnings) {
        const std::string first = modules[told.first].mac.text();
        // A warning that came for modules 0, 2 and 5 has first = 0 and modules = 3, and reads "3
        // modules (", the MAC of module 0, " and 2 more)".
        const std::string who = told.modules == 1
                                    ? first
                                    : std::to_string(told.modules) + " modules (" + first +
                                          " and " + std::to_string(told.modules - 1) + " more)";
        printer.complain("warning: " + who + ": " + told.warning);
    }
}

} // namespace rmt
