#include "net/qt_net.h"

#include "net/machine_adapters.h"
#include "net/route_source.h"

#include <QHash>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

namespace rmt {

namespace {

// Room for a burst of a few hundred discovery replies arriving at once.
constexpr int kUdpReceiveBuffer = 1 << 20;

QString dotted(const QHostAddress& address) {
    bool ok = false;
    const quint32 v4 = address.toIPv4Address(&ok);
    return ok ? QHostAddress(v4).toString() : address.toString();
}

class QtUdpPort final : public UdpPort {
public:
    explicit QtUdpPort(TrafficTap& tap) : UdpPort(tap) {
        connect(&m_socket, &QUdpSocket::readyRead, this, &QtUdpPort::readPending);
        // A failed bind or send is told to the caller by its result; reporting
        // it as a socket error too would tell the user twice.
        connect(&m_socket, &QUdpSocket::errorOccurred, this, [this] {
            if (!m_callerHearsFailure)
                emit errorOccurred(m_socket.errorString());
        });
    }

    void close() override { m_socket.abort(); }

    bool bind() override {
        m_socket.abort();
        m_routes.clear(); // the routes and addresses may have changed since the last bind
        m_interfaceAddresses.clear();
        m_callerHearsFailure = true;
        const bool bound =
            m_socket.bind(QHostAddress::AnyIPv4, localPort(), QUdpSocket::DontShareAddress);
        m_callerHearsFailure = false;
        if (!bound)
            return false;
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kUdpReceiveBuffer);
        return true;
    }

    bool isBound() const override { return m_socket.state() == QAbstractSocket::BoundState; }

    QString errorString() const override { return m_socket.errorString(); }

protected:
    bool sendDatagram(const QByteArray& bytes) override {
        if (!isBound() && !bind())
            return false;
        const QHostAddress host(remoteHost());
        if (host.isNull() || host.protocol() != QAbstractSocket::IPv4Protocol)
            return false;
        // With an interface chosen the datagram leaves through it (IP_PKTINFO
        // underneath), whatever the routing table says about the address.
        QNetworkDatagram datagram(bytes, host, remotePort());
        datagram.setInterfaceIndex(static_cast<uint>(remoteInterface()));
        m_callerHearsFailure = true;
        const qint64 written = m_socket.writeDatagram(datagram);
        m_callerHearsFailure = false;
        return written == bytes.size();
    }

    QString boundAddress() const override { return dotted(m_socket.localAddress()); }
    quint16 boundPort() const override { return m_socket.localPort(); }

    // Remembered per interface until the next bind, as the routes are, and
    // asked of that interface alone: a read of every adapter for each datagram
    // sent, or for each port of a batch's lanes, costs more than the sends
    // when the PC has many interfaces.
    QString interfaceAddress(int index) const override {
        if (const auto known = m_interfaceAddresses.constFind(index);
            known != m_interfaceAddresses.cend())
            return *known;
        return *m_interfaceAddresses.insert(index, interfaceIpv4(index));
    }

    QString routeSource(const QString& host) const override { return m_routes.of(host); }

private:
    void readPending() {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = m_socket.receiveDatagram();
            if (!datagram.isValid())
                break;
            arrive(datagram.data(), dotted(datagram.senderAddress()),
                   static_cast<quint16>(datagram.senderPort()),
                   static_cast<int>(datagram.interfaceIndex()),
                   dotted(datagram.destinationAddress()));
            if (!isBound())
                break; // a handler closed the socket
        }
    }

    QUdpSocket m_socket;
    bool m_callerHearsFailure = false;
    mutable RouteSources m_routes;
    mutable QHash<int, QString> m_interfaceAddresses; // by interface index
};

class QtTcpLink final : public TcpLink {
public:
    explicit QtTcpLink(TrafficTap& tap) : TcpLink(tap) {
        connect(&m_socket, &QTcpSocket::connected, this, [this] {
            if (m_open)
                emit connected();
        });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
            if (!m_open)
                return;
            const QByteArray chunk = m_socket.readAll();
            if (!chunk.isEmpty())
                arrive(chunk);
        });
        connect(&m_socket, &QTcpSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError error) {
                    if (!m_open)
                        return;
                    m_open = false;
                    if (error == QAbstractSocket::RemoteHostClosedError)
                        emit closedByPeer();
                    else
                        emit errorOccurred(m_socket.errorString());
                });
        connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
            if (!m_open)
                return;
            m_open = false;
            emit closedByPeer();
        });
    }

    bool isConnected() const override {
        return m_open && m_socket.state() == QAbstractSocket::ConnectedState;
    }

protected:
    void open() override {
        abort();
        m_open = true;
        m_socket.connectToHost(remoteHost(), remotePort());
    }

    void abort() override {
        m_open = false;
        m_socket.abort();
    }

    bool write(const QByteArray& bytes) override { return m_socket.write(bytes) == bytes.size(); }

    QString localAddress() const override { return dotted(m_socket.localAddress()); }
    quint16 localPort() const override { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
    bool m_open = false; // false after close(): no event reaches the window
};

class QtIntervalTimer final : public IntervalTimer {
public:
    QtIntervalTimer() {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { fire(); });
    }

protected:
    void schedule(int ms) override { m_timer.start(ms); }
    void cancel() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace

QtNetServices::QtNetServices(QString localAddress) : m_localAddress(std::move(localAddress)) {
    m_clock.start();
}

std::unique_ptr<UdpPort> QtNetServices::makeUdpPort() {
    return std::make_unique<QtUdpPort>(traffic());
}

std::unique_ptr<TcpLink> QtNetServices::makeTcpLink() {
    return std::make_unique<QtTcpLink>(traffic());
}

std::unique_ptr<TcpLink> QtNetServices::makeProbeLink() {
    return std::make_unique<QtTcpLink>(traffic());
}

std::unique_ptr<IntervalTimer> QtNetServices::makeTimer() {
    return std::make_unique<QtIntervalTimer>();
}

QList<Adapter> QtNetServices::adapters() const {
    return machineAdapters();
}

QString QtNetServices::localIpv4() const {
    return m_localAddress.isEmpty() ? firstLocalIpv4() : m_localAddress;
}

QString firstLocalIpv4() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback())
                return ip.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}

} // namespace rmt
