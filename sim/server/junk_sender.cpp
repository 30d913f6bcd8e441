#include "server/junk_sender.h"

#include "server/bound_socket.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <algorithm>
#include <unistd.h>

namespace rmt::sim {

using namespace Qt::StringLiterals;

namespace {
constexpr int kTickMs = 10;
} // namespace

JunkSender::JunkSender(int perSecond, std::vector<Mac> served, JunkSource::Mix mix,
                       QObject* parent)
    : QObject(parent), m_source(std::move(served), 1, mix),
      m_perSecond(std::clamp(perSecond, 1, kMostPerSecond)) {
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &JunkSender::sendDue);
}

JunkSender::~JunkSender() = default;

bool JunkSender::start(const QHostAddress& from, quint16 port, QString* error) {
    const int fd = openBoundSocket(SocketKind::Udp, from, port, error);
    if (fd < 0)
        return false;
    m_socket = std::make_unique<QUdpSocket>();
    if (!m_socket->setSocketDescriptor(fd, QAbstractSocket::BoundState)) {
        *error = u"cannot use UDP %1:%2: %3"_s.arg(from.toString())
                     .arg(port)
                     .arg(m_socket->errorString());
        ::close(fd);
        return false;
    }
    // Whatever reaches the junk's own address is dropped.
    connect(m_socket.get(), &QUdpSocket::readyRead, this, [this] {
        while (m_socket->hasPendingDatagrams())
            m_socket->receiveDatagram(0);
    });
    m_from = from;
    m_clock.start();
    m_tick.start(kTickMs);
    return true;
}

// Junk from a loopback address never leaves the machine.
void JunkSender::aimAt(const QHostAddress& pc, quint16 port) {
    if (m_from.isLoopback() && !pc.isLoopback())
        return;
    m_pc = pc;
    m_pcPort = port;
}

// As many as the rate asks for since the start; a stalled loop is not made up
// for with a burst beyond three ticks' share.
void JunkSender::sendDue() {
    const qint64 due = m_clock.elapsed() * m_perSecond / 1000;
    const qint64 share = std::max<qint64>(1, m_perSecond * 3 * kTickMs / 1000);
    qint64 count = std::min(due - m_due, share);
    m_due = due;
    if (m_pc.isNull())
        return;
    while (count-- > 0) {
        const ByteFrame bytes = m_source.next();
        const QByteArray out(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        if (m_socket->writeDatagram(out, m_pc, m_pcPort) == out.size())
            ++m_sent;
    }
}

} // namespace rmt::sim
