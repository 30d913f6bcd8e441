/*
 * Moves a listening port into a temporary silence and back: silenceFor closes the server, puts a
 * SilentPort in its place and starts m_wakeUp, whose timeout drops the SilentPort and listens
 * again. Both use the same address and port, so one is released before the other is opened. The
 * first open relies on the caller to be in the right namespace; the later ones go through
 * inOwnNamespace.
 */
#include "server/reader_port.h"

#include "server/bound_socket.h"
#include "server/netns.h"

#include <QDebug>
#include <algorithm>
#include <optional>
#include <unistd.h>

namespace rmt::sim {

using namespace Qt::StringLiterals;

ReaderPort::ReaderPort(const QHostAddress& address, quint16 port, const QString& netns,
                       QObject* parent)
    : QObject(parent), m_address(address), m_port(port), m_netns(netns) {
    connect(&m_server, &QTcpServer::newConnection, this, &ReaderPort::connectionWaiting);
    // Never before the module is back: a coarse timer may fire early.
    m_wakeUp.setSingleShot(true);
    m_wakeUp.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeUp, &QTimer::timeout, this, [this] {
        m_silent.reset();
        QString error;
        if (!inOwnNamespace([&] { return listen(&error); }, &error))
            qWarning().noquote() << u"module on %1 does not listen again: %2"_s.arg(where(), error);
    });
}

ReaderPort::~ReaderPort() = default;

QString ReaderPort::where() const {
    return u"%1:%2"_s.arg(m_address.toString()).arg(m_port);
}

bool ReaderPort::open(Mode mode, QString* error) {
    switch (mode) {
    case Mode::Listening:
        return listen(error);
    case Mode::Silent:
        m_silent = std::make_unique<SilentPort>();
        return m_silent->open(m_address, m_port, error);
    case Mode::Refused:
        return true;
    }
    return false;
}

bool ReaderPort::listen(QString* error) {
    const int fd = openBoundSocket(SocketKind::TcpListener, m_address, m_port, error);
    if (fd < 0)
        return false;
    if (!m_server.setSocketDescriptor(fd)) {
        *error = u"cannot use TCP %1: %2"_s.arg(where(), m_server.errorString());
        ::close(fd);
        return false;
    }
    return true;
}

// Opening a socket later needs the port's own namespace again.
bool ReaderPort::inOwnNamespace(const std::function<bool()>& step, QString* error) {
    // Declared outside the condition so that the visit lasts until step has returned.
    std::optional<NetnsVisit> visit;
    if (!m_netns.isEmpty()) {
        visit.emplace(m_netns);
        if (!visit->entered()) {
            *error = visit->error();
            return false;
        }
    }
    return step();
}

void ReaderPort::silenceFor(int ms) {
    if (m_wakeUp.isActive()) { // silent already: the later end counts
        // With 3000 ms left, a call for 1000 keeps the 3000 and a call for 5000 extends the
        // silence to 5000.
        m_wakeUp.start(std::max(ms, m_wakeUp.remainingTime()));
        return;
    }
    // A port opened as refused or silent stays that way; waking it later would make it listen.
    if (!listening())
        return;
    m_server.close();
    m_silent = std::make_unique<SilentPort>();
    QString error;
    if (!inOwnNamespace([&] { return m_silent->open(m_address, m_port, &error); }, &error))
        qWarning().noquote() << u"module on %1 refuses connects in place of a silence: %2"_s.arg(
            where(), error);
    // Started even when the silent port could not be opened, or the module would never listen
    // again.
    m_wakeUp.start(std::max(ms, 0));
}

} // namespace rmt::sim
