// A network adapter of the PC as the search sees it: one IPv4 interface with
// its name, index, address, prefix and broadcast address, and the rule that
// picks the adapters a search goes out on.
#pragma once

#include "protocol/module_values.h"

#include <QList>
#include <QString>

namespace rmt {

// The limited broadcast: sent through one interface it reaches every host on
// that link, whatever network the host's own address is in.
inline const QString kLimitedBroadcast = QString::fromLatin1(kDefaultBroadcast);

struct Adapter {
    QString name;      // the interface name, "eth1"
    int index = 0;     // the interface index the socket layer sends through
    QString address;   // the PC's IPv4 address on it, dotted
    int prefix = 0;    // the length of its network prefix
    QString broadcast; // its broadcast address; empty when it has none
    bool up = true;
    bool loopback = false;

    // "eth1 (10.1.2.3/24)".
    QString label() const;
    // Whether the IPv4 address lies in this adapter's network.
    bool holds(const QString& ip) const;

    bool operator==(const Adapter&) const = default;
};

// The adapters a search on "all adapters" goes out on: those up and not
// loopback, in the order given; the loopback ones when nothing else is up.
QList<Adapter> searchAdapters(const QList<Adapter>& interfaces);

} // namespace rmt
