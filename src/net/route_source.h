// The PC's source address for a destination, as the routing table gives it,
// looked up once per destination for the traffic record.
#pragma once

#include <QHash>
#include <QString>

namespace rmt {

// The address datagrams to host leave from when no interface is chosen;
// empty when host is not dotted IPv4 or has no route. Nothing is sent.
QString routeSourceAddress(const QString& host);

// routeSourceAddress() remembered per destination until clear().
class RouteSources {
public:
    QString of(const QString& host);
    void clear() { m_byHost.clear(); }

private:
    QHash<QString, QString> m_byHost;
};

} // namespace rmt
