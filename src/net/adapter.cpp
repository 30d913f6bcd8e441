#include "net/adapter.h"

#include <QHostAddress>

namespace rmt {

using namespace Qt::StringLiterals;

QString Adapter::label() const {
    return u"%1 (%2/%3)"_s.arg(name, address).arg(prefix);
}

bool Adapter::holds(const QString& ip) const {
    const QHostAddress own(address);
    const QHostAddress other(ip);
    if (own.protocol() != QAbstractSocket::IPv4Protocol ||
        other.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    return other.isInSubnet(own, prefix);
}

QList<Adapter> searchAdapters(const QList<Adapter>& interfaces) {
    QList<Adapter> chosen;
    QList<Adapter> loopbacks;
    for (const Adapter& a : interfaces) {
        if (!a.up)
            continue;
        (a.loopback ? loopbacks : chosen).append(a);
    }
    return chosen.isEmpty() ? loopbacks : chosen;
}

} // namespace rmt
