/*
 * Feeds each chunk read from the socket to the model and sends the answers at once, after a delay,
 * or byte by byte under the trickle fault. Closing is a state first: m_closing is set, and the
 * socket is disconnected only when m_waiting is 0 and m_trickling is empty. Whatever ends one of
 * these waits therefore calls closeWhenAnswered again.
 */
#include "server/reader_connection.h"

#include <QTcpSocket>
#include <QTimer>

namespace rmt::sim {

using namespace Qt::StringLiterals;

ReaderConnection::ReaderConnection(QTcpSocket* socket, Module& module, const QElapsedTimer& clock, QObject* parent)
    : QObject(parent), m_socket(socket), m_module(module), m_clock(clock),
      m_peer(u"%1:%2"_s.arg(socket->peerAddress().toString()).arg(socket->peerPort())) {
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &ReaderConnection::takeChunks);
    // Looked up once, so a trickle fault set later does not reach a connection already open.
    if (const auto trickle = m_module.faults().find(FaultKind::Trickle, Request::Any)) {
        m_trickle = new QTimer(this);
        m_trickle->setInterval(trickle->amount);
        connect(m_trickle, &QTimer::timeout, this, &ReaderConnection::trickleByte);
    }
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        emit finished(this);
        deleteLater();
    });
}

bool ReaderConnection::pushCard(std::string_view number) {
    if (m_closing || m_session.closing() || m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    send(m_module.pushCard(number));
    return true;
}

void ReaderConnection::close() {
    m_closing = true;
    closeWhenAnswered();
}

void ReaderConnection::takeChunks() {
    const QByteArray chunk = m_socket->readAll();
    emit chunkReceived(chunk);
    const bool wasClosing = m_session.closing();
    const auto answers = m_module.onReaderBytes(m_session, ByteFrame(chunk.begin(), chunk.end()), m_clock.elapsed());
    // Compared again when a late answer falls due: with 2 here and 3 by then, the answer is
    // dropped, but m_waiting still goes down so that a close can go ahead.
    const int restarts = m_module.restarts();
    for (const Answer& answer : answers) {
        if (answer.delayMs == 0) {
            send(answer.bytes);
            continue;
        }
        ++m_waiting;
        // With the socket as context, the timer dies with it and cannot call into a deleted
        // connection.
        QTimer::singleShot(answer.delayMs, m_socket, [this, bytes = answer.bytes, restarts] {
            if (m_module.restarts() == restarts)
                send(bytes);
            --m_waiting;
            closeWhenAnswered();
        });
    }
    if (m_session.closing() && !wasClosing)
        close();
}

// Pending bytes are still written before the connection goes.
void ReaderConnection::closeWhenAnswered() {
    // Left to the event loop so that finished is not emitted from inside close or takeChunks.
    if (m_closing && m_waiting == 0 && m_trickling.isEmpty())
        QTimer::singleShot(0, m_socket, [this] { m_socket->disconnectFromHost(); });
}

void ReaderConnection::send(const ByteFrame& bytes) {
    const QByteArray out(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    if (m_trickle) {
        m_trickling += out;
        // Reported as one whole frame when queued, not when its bytes go out.
        emit frameSent(out);
        if (!m_trickle->isActive())
            m_trickle->start();
        return;
    }
    if (m_socket->write(out) == out.size())
        emit frameSent(out);
}

void ReaderConnection::trickleByte() {
    if (m_trickling.isEmpty()) {
        m_trickle->stop();
        closeWhenAnswered();
        return;
    }
    m_socket->write(m_trickling.left(1));
    m_socket->flush();
    m_trickling.remove(0, 1);
}

} // namespace rmt::sim
