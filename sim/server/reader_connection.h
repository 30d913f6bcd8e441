// One accepted reader connection of a served module: its chunks go to the
// model, the model's answers go back, late ones on a timer unless the module
// restarted meanwhile.
#pragma once

#include "model/module.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

namespace rmt::sim {

class ReaderConnection : public QObject {
    Q_OBJECT
public:
    // Takes the socket over; clock: the server's, that the model is fed by.
    ReaderConnection(QTcpSocket* socket, Module& module, const QElapsedTimer& clock, QObject* parent = nullptr);

    QString peer() const { return m_peer; }
    // A card frame the reader pushes; false when the connection is closing.
    bool pushCard(std::string_view number);
    // Closes the connection once the answers on their way are out.
    void close();

signals:
    void frameSent(const QByteArray& bytes);
    void chunkReceived(const QByteArray& bytes);
    // The connection is gone; the object deletes itself later.
    void finished(rmt::sim::ReaderConnection* connection);

private:
    void takeChunks();
    void send(const ByteFrame& bytes);
    void closeWhenAnswered();
    // Under the trickle fault: the next byte of m_trickling goes out alone.
    void trickleByte();

    QTcpSocket* m_socket;
    Module& m_module;
    const QElapsedTimer& m_clock;
    ReaderSession m_session;
    QString m_peer;
    int m_waiting = 0; // late answers not yet sent
    QByteArray m_trickling; // bytes the trickle fault holds back, in order
    QTimer* m_trickle = nullptr;
    bool m_closing = false;
};

} // namespace rmt::sim
