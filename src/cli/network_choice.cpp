#include "cli/network_choice.h"

#include "net/machine_adapters.h"
#include "net/settings.h"
#include "site/value_checks.h"

#include <QHostAddress>
#include <QNetworkInterface>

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

void warnOffNetwork(Printer& printer, const NetSettings& settings, const ItemSet& items,
                    std::string_view module) {
    const QString pc = settings.localAddress.isEmpty() ? firstLocalIpv4() : settings.localAddress;
    for (const std::string& warning : networkWarnings(items, pc.toStdString()))
        printer.complain("warning: " + std::string(module) + ": " + warning);
}

} // namespace rmt
