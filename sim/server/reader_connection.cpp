#include "server/reader_connection.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace rmt::sim {

using namespace Qt::StringLiterals;

ReaderConnection::ReaderConnection(QTcpSocket* socket, Module& module, QObject* parent)
    : QObject(parent), m_socket(socket), m_module(module),
      m_peer(u"%1:%2"_s.arg(socket->peerAddress().toString()).arg(socket->peerPort())) {
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &ReaderConnection::takeChunks);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        emit finished(this);
        deleteLater();
    });
}

bool ReaderConnection::pushCard(std::string_view number) {
    if (m_session.closing() || m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    send(m_module.pushCard(number));
    return true;
}

void ReaderConnection::takeChunks() {
    const QByteArray chunk = m_socket->readAll();
    emit chunkReceived(chunk);
    const bool wasClosing = m_session.closing();
    const auto answers = m_module.onReaderBytes(m_session, ByteFrame(chunk.begin(), chunk.end()));
    int lastDelay = 0;
    for (const Answer& answer : answers) {
        lastDelay = std::max(lastDelay, answer.delayMs);
        if (answer.delayMs == 0)
            send(answer.bytes);
        else
            QTimer::singleShot(answer.delayMs, m_socket, [this, bytes = answer.bytes] { send(bytes); });
    }
    if (m_session.closing() && !wasClosing) {
        // Once the last answer has gone out; pending bytes are still written.
        QTimer::singleShot(lastDelay, m_socket, [this] { m_socket->disconnectFromHost(); });
    }
}

void ReaderConnection::send(const ByteFrame& bytes) {
    const QByteArray out(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    if (m_socket->write(out) == out.size())
        emit frameSent(out);
}

} // namespace rmt::sim
