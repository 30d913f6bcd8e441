// One accepted reader connection of a served module: its chunks go to the
// model, the model's answers go back, late ones on a timer.
#pragma once

#include "model/module.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace rmt::sim {

class ReaderConnection : public QObject {
    Q_OBJECT
public:
    // Takes the socket over.
    ReaderConnection(QTcpSocket* socket, Module& module, QObject* parent = nullptr);

    QString peer() const { return m_peer; }
    // A card frame the reader pushes; false when the connection is closing.
    bool pushCard(std::string_view number);

signals:
    void frameSent(const QByteArray& bytes);
    void chunkReceived(const QByteArray& bytes);
    // The connection is gone; the object deletes itself later.
    void finished(rmt::sim::ReaderConnection* connection);

private:
    void takeChunks();
    void send(const ByteFrame& bytes);

    QTcpSocket* m_socket;
    Module& m_module;
    ReaderSession m_session;
    QString m_peer;
};

} // namespace rmt::sim
