#include "net/machine_adapters.h"

#include <QNetworkInterface>

namespace rmt {

QList<Adapter> machineAdapters() {
    QList<Adapter> adapters;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            const auto flags = iface.flags();
            adapters.append({iface.name(), iface.index(), entry.ip().toString(),
                             entry.prefixLength(),
                             entry.broadcast().isNull() ? QString() : entry.broadcast().toString(),
                             flags.testFlag(QNetworkInterface::IsUp) &&
                                 flags.testFlag(QNetworkInterface::IsRunning),
                             flags.testFlag(QNetworkInterface::IsLoopBack)});
            break;
        }
    }
    return adapters;
}

} // namespace rmt
