#include "free_port.h"

#include <QDir>
#include <QLockFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QUdpSocket>

#include <memory>
#include <vector>

namespace rmt::test {

namespace {

// Below the kernel's ephemeral range (32768 and up by default), so that no
// outgoing connection or bind to port 0, of this program or another, takes a
// port between the call and the bind it is meant for; above the ports that
// services register.
constexpr int kFirstPort = 20000;
constexpr int kLastPort = 32767;

// A lock file per port given keeps test programs that run side by side from
// choosing the same one; the lock goes with the program, and a crashed
// program's is taken over as stale.
std::unique_ptr<QLockFile> reserve(quint16 port) {
    static const QString dir = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/rmt-test-ports");
        QDir().mkpath(path);
        return path;
    }();
    auto lock =
        std::make_unique<QLockFile>(dir + u'/' + QString::number(port) + QStringLiteral(".lock"));
    lock->setStaleLockTime(
        0); // a test program may run for minutes: only a dead one's lock is stale
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

bool isFree(quint16 port) {
    QUdpSocket udp;
    QTcpServer tcp;
    return udp.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DontShareAddress) &&
           tcp.listen(QHostAddress::AnyIPv4, port);
}

} // namespace

quint16 freePort() {
    static std::vector<std::unique_ptr<QLockFile>> held; // until the program ends
    for (int attempt = 0; attempt < 500; ++attempt) {
        const auto port = quint16(QRandomGenerator::global()->bounded(kFirstPort, kLastPort + 1));
        auto lock = reserve(port);
        if (!lock || !isFree(port))
            continue;
        held.push_back(std::move(lock));
        return port;
    }
    qFatal("no free port on loopback");
}

} // namespace rmt::test
