// Serves emulated modules on real sockets: each module's UDP port (discovery
// and configuration) and TCP reader port, in the own network namespace or in
// named ones, with an optional card stream and stray datagrams. Usable
// in-process by tests.
#pragma once

#include "model/module.h"
#include "server/served_frame.h"
#include "server/server_options.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <string_view>
#include <vector>

class QNetworkDatagram;
class QTcpServer;
class QUdpSocket;

namespace rmt::sim {

class JunkSender;
class ReaderConnection;

class ModuleServer : public QObject {
    Q_OBJECT
public:
    explicit ModuleServer(ServerOptions options, QObject* parent = nullptr);
    ~ModuleServer() override;

    // Opens every socket; false, with the reason, when one cannot be had.
    // Call once.
    bool start(QString* error);

    int moduleCount() const { return static_cast<int>(m_modules.size()); }
    // i: 0, 1, ... Changes to the model (faults included) take effect at once,
    // but the TCP port of a module is opened or refused only by start().
    Module& module(int i);
    QHostAddress moduleAddress(int i) const;
    QString moduleNamespace(int i) const; // empty: the own namespace
    int openConnections(int i) const;
    bool listening(int i) const;

    // Pushes the card frame to every open reader connection of module i;
    // the number of connections reached (0 for a number of a wrong length).
    int pushCard(int i, std::string_view number);

    // Where the junk of junk=RATE comes from (null: no junk), and how many
    // stray datagrams have gone out.
    QHostAddress junkAddress() const;
    qint64 junkSent() const;

signals:
    void frameSeen(const rmt::sim::ServedFrame& frame);

private:
    struct Served;
    struct Site;

    bool openSite(const QList<QHostAddress>& addresses, const QString& netns, QString* error);
    bool openModule(Site& site, int index, const QHostAddress& address, const QString& netns, QString* error);
    bool startJunk(QString* error);
    void takeBroadcasts(Site* site);
    void takeUnicasts(int index);
    void deliver(int index, const QNetworkDatagram& datagram);
    void accept(int index);
    void restart(int index, const Restart& restart);
    Millis now() const { return m_clock.elapsed(); }
    void pushStreamCard();
    void note(int index, LogEntry::Direction direction, LogEntry::Channel channel, const QString& peer,
              const QByteArray& bytes);

    ServerOptions m_options;
    std::vector<std::unique_ptr<Served>> m_modules;
    std::vector<std::unique_ptr<Site>> m_sites;
    std::unique_ptr<JunkSender> m_junk;
    QElapsedTimer m_clock; // the time the models are fed
    QTimer m_cards;
    int m_cardCount = 0;
    bool m_started = false;
};

} // namespace rmt::sim
