// Addresses and ports the window talks on. The real defaults are those of the
// module; tests and the demo point them at loopback.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rmt {

struct NetSettings {
    QString broadcastAddress = QStringLiteral("255.255.255.255");
    quint16 discoveryPort = 60000; // the modules listen here
    quint16 localPort = 60001;     // the PC binds this for replies
    quint16 readerPort = 50000;    // the reader's TCP port
    QString localAddress;          // empty: the PC's first up, non-loopback IPv4
};

} // namespace rmt
