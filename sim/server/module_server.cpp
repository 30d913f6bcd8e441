/*
 * Serves the emulated modules on real sockets and carries bytes between those sockets and the
 * module models. Starting opens one site per network namespace, with a wildcard socket for
 * broadcasts, and gives each module its own UDP socket and reader port. From then on the event
 * loop drives everything: datagrams end in deliver, new connections in accept, and restarts in
 * timers. Handlers find a module by its index in m_modules, which stays fixed after a successful
 * start. Traffic in both directions is announced through note.
 */
#include "server/module_server.h"

#include "server/bound_socket.h"
#include "server/junk_sender.h"
#include "server/netns.h"
#include "server/reader_connection.h"
#include "server/reader_port.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <unistd.h>

namespace rmt::sim {

using namespace Qt::StringLiterals;

// The model is declared first and so destroyed last, after the reader port and the connections it
// owns, which were given a reference to the model. The readers list does not own its entries.
struct ModuleServer::Served {
    explicit Served(const ModuleIdentity& identity) : model(identity) {}
    Module model;
    QHostAddress address;
    QString netns;
    std::unique_ptr<QUdpSocket> udp;
    std::unique_ptr<ReaderPort> tcp; // the parent of the reader connections
    QList<ReaderConnection*> readers;
};

// A network namespace the server serves in: one socket there hears the
// broadcasts for all of its modules.
struct ModuleServer::Site {
    std::unique_ptr<QUdpSocket> wildcard;
    QList<QHostAddress> broadcasts;
    // Indexes into m_modules, not positions within this site.
    QList<int> modules;
};

namespace {

Ipv4 toIpv4(const QHostAddress& address) {
    const quint32 v = address.toIPv4Address();
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

QString peerText(const QHostAddress& address, quint16 port) { return u"%1:%2"_s.arg(address.toString()).arg(port); }

// Returns null with the reason in error. Once setSocketDescriptor succeeds the socket owns the
// descriptor; until then it has to be closed here.
std::unique_ptr<QUdpSocket> udpSocket(const QHostAddress& address, quint16 port, QString* error) {
    const int fd = openBoundSocket(SocketKind::Udp, address, port, error);
    if (fd < 0)
        return nullptr;
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->setSocketDescriptor(fd, QAbstractSocket::BoundState)) {
        *error = u"cannot use UDP %1:%2: %3"_s.arg(address.toString()).arg(port).arg(socket->errorString());
        ::close(fd);
        return nullptr;
    }
    return socket;
}

// A null address means there are loopback addresses only, or none; start reports that as an error.
QHostAddress firstOwnAddress() {
    for (const InterfaceAddress& entry : ipv4Addresses())
        if (!entry.loopback)
            return entry.address;
    return {};
}

} // namespace

ModuleServer::ModuleServer(ServerOptions options, QObject* parent) : QObject(parent), m_options(std::move(options)) {
    connect(&m_cards, &QTimer::timeout, this, &ModuleServer::pushStreamCard);
    m_clock.start();
}

// Defined here because Served and Site are complete only in this file, and the owning pointers
// need the full types to delete them.
ModuleServer::~ModuleServer() = default;

bool ModuleServer::start(QString* error) {
    if (m_started) {
        *error = u"the module server is started already"_s;
        return false;
    }
    // Set before the checks below, so an object gets one attempt: after a failed start, a further
    // call is refused too.
    m_started = true;
    // Named namespaces take precedence over the module count, with one module in each.
    const int count = m_options.namespaces.isEmpty() ? m_options.modules : int(m_options.namespaces.size());
    for (const FaultSetting& setting : m_options.faults) {
        if (setting.module > count) {
            *error = u"a fault names module %1, but there are %2"_s.arg(setting.module).arg(count);
            return false;
        }
    }

    bool ok = true;
    if (m_options.namespaces.isEmpty()) {
        QList<QHostAddress> addresses;
        const quint32 first = m_options.firstAddress.toIPv4Address();
        for (int k = 0; k < count; ++k)
            addresses.append(QHostAddress(first + static_cast<quint32>(k)));
        ok = openSite(addresses, {}, error);
    } else {
        for (const QString& name : std::as_const(m_options.namespaces)) {
            // Lives until the end of the loop body, so the address lookup and openSite both run
            // during the visit; a socket belongs to the namespace in which it was created.
            NetnsVisit visit(name);
            if (!visit.entered()) {
                *error = visit.error();
                ok = false;
                break;
            }
            const QHostAddress own = firstOwnAddress();
            if (own.isNull()) {
                *error = u"network namespace %1 has no IPv4 address to serve"_s.arg(name);
                ok = false;
                break;
            }
            if (!(ok = openSite({own}, name, error)))
                break;
        }
    }
    // Comes after the modules, because it needs their number, addresses and MACs.
    if (ok && junkRate(m_options) > 0)
        ok = startJunk(error);
    // A later site or the junk may fail when earlier sockets are already open, so everything
    // opened so far is released.
    if (!ok) {
        m_junk.reset();
        m_modules.clear();
        m_sites.clear();
        return false;
    }
    if (m_options.cardEveryMs > 0)
        m_cards.start(m_options.cardEveryMs);
    return true;
}

bool ModuleServer::openSite(const QList<QHostAddress>& addresses, const QString& netns, QString* error) {
    auto site = std::make_unique<Site>();
    // The general and the loopback broadcast address are always listed; those of the interfaces
    // are added below.
    site->broadcasts = {QHostAddress(QHostAddress::Broadcast), QHostAddress(u"127.255.255.255"_s)};
    for (const InterfaceAddress& entry : ipv4Addresses())
        if (!entry.broadcast.isNull())
            site->broadcasts.append(entry.broadcast);
    site->wildcard = udpSocket(QHostAddress(QHostAddress::AnyIPv4), m_options.udpPort, error);
    if (!site->wildcard)
        return false;
    // The handler needs the site after ownership has moved to m_sites. The object itself does not
    // move, so the pointer stays valid.
    Site* raw = site.get();
    connect(raw->wildcard.get(), &QUdpSocket::readyRead, this, [this, raw] { takeBroadcasts(raw); });
    m_sites.push_back(std::move(site));
    // The next index is the current size of m_modules, so numbering runs on across sites: the
    // second namespace's module gets index 1.
    for (const QHostAddress& address : addresses)
        if (!openModule(*raw, static_cast<int>(m_modules.size()), address, netns, error))
            return false;
    return true;
}

bool ModuleServer::openModule(Site& site, int index, const QHostAddress& address, const QString& netns,
                              QString* error) {
    // Options number modules from 1; in a fault setting, 0 means every module.
    const int k = index + 1;
    auto served = std::make_unique<Served>(identityFor(m_options, k, toIpv4(address)));
    served->address = address;
    served->netns = netns;
    ModuleConfig config = served->model.storedConfig();
    config.port = m_options.tcpPort;
    config.userName = m_options.userName;
    config.password = m_options.password;
    config.dhcp = m_options.dhcp ? 1 : 0;
    served->model.setConfig(config);
    for (const FaultSetting& setting : m_options.faults)
        if (setting.module == 0 || setting.module == k)
            served->model.faults().set(setting.fault);

    served->udp = udpSocket(address, m_options.udpPort, error);
    if (!served->udp)
        return false;
    connect(served->udp.get(), &QUdpSocket::readyRead, this, [this, index] { takeUnicasts(index); });

    // Read after the fault settings are applied, as they decide how the port opens. Silent wins
    // when both TCP faults are set.
    const Faults& faults = served->model.faults();
    const auto mode = faults.tcpSilent()    ? ReaderPort::Mode::Silent
                      : faults.tcpRefused() ? ReaderPort::Mode::Refused
                                            : ReaderPort::Mode::Listening;
    served->tcp = std::make_unique<ReaderPort>(address, m_options.tcpPort, served->netns);
    if (!served->tcp->open(mode, error))
        return false;
    connect(served->tcp.get(), &ReaderPort::connectionWaiting, this, [this, index] { accept(index); });
    served->model.setRestartHandler([this, index](const Restart& r) { restart(index, r); });
    // Registered only after every step that can fail. The push must put the module at the index
    // its handlers captured.
    site.modules.append(index);
    m_modules.push_back(std::move(served));
    return true;
}

// These accessors count from 0, and at() throws std::out_of_range for a bad index; a negative one
// turns into a huge value and throws too.
Module& ModuleServer::module(int i) { return m_modules.at(static_cast<std::size_t>(i))->model; }
QHostAddress ModuleServer::moduleAddress(int i) const { return m_modules.at(static_cast<std::size_t>(i))->address; }
QString ModuleServer::moduleNamespace(int i) const { return m_modules.at(static_cast<std::size_t>(i))->netns; }
int ModuleServer::openConnections(int i) const { return int(m_modules.at(static_cast<std::size_t>(i))->readers.size()); }
bool ModuleServer::listening(int i) const { return m_modules.at(static_cast<std::size_t>(i))->tcp->listening(); }

QHostAddress ModuleServer::junkAddress() const { return m_junk ? m_junk->address() : QHostAddress(); }
qint64 ModuleServer::junkSent() const { return m_junk ? m_junk->sent() : 0; }

// From its own address, by default the one after the last module's, on the
// modules' UDP port as a module's answer would be.
bool ModuleServer::startJunk(QString* error) {
    if (!m_options.namespaces.isEmpty()) {
        *error = u"junk is sent in the emulator's own namespace only: leave out --netns"_s;
        return false;
    }
    const QHostAddress from = m_options.junkFrom.value_or(
        QHostAddress(m_options.firstAddress.toIPv4Address() + static_cast<quint32>(moduleCount())));
    std::vector<Mac> served;
    for (const auto& module : m_modules) {
        // One MAC has been collected for each module already passed, so served.size() + 1 is the
        // number of the module that clashes.
        if (module->address == from) {
            *error = u"the junk cannot come from %1: module %2 is served there"_s.arg(from.toString())
                         .arg(served.size() + 1);
            return false;
        }
        served.push_back(module->model.identity().mac);
    }
    m_junk = std::make_unique<JunkSender>(
        junkRate(m_options), std::move(served),
        junkIsStrays(m_options) ? JunkSource::Mix::Replies : JunkSource::Mix::Mixed);
    return m_junk->start(from, m_options.udpPort, error);
}

// The socket on the wildcard address hears the broadcasts of its namespace;
// a unicast lands here only for an address no module has, and is dropped.
void ModuleServer::takeBroadcasts(Site* site) {
    // Drains the queue, because readyRead is not emitted again for datagrams left unread.
    while (site->wildcard->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = site->wildcard->receiveDatagram();
        const QHostAddress to = datagram.destinationAddress();
        // A known destination that is no broadcast goes only to the module with that address, if
        // there is one. An unknown destination is treated as a broadcast.
        if (!to.isNull() && !site->broadcasts.contains(to)) {
            for (int i : std::as_const(site->modules))
                if (m_modules[static_cast<std::size_t>(i)]->address == to)
                    deliver(i, datagram);
            continue;
        }
        for (int i : std::as_const(site->modules))
            deliver(i, datagram);
    }
}

void ModuleServer::takeUnicasts(int index) {
    QUdpSocket* socket = m_modules[static_cast<std::size_t>(index)]->udp.get();
    while (socket->hasPendingDatagrams())
        deliver(index, socket->receiveDatagram());
}

void ModuleServer::deliver(int index, const QNetworkDatagram& datagram) {
    Served& served = *m_modules[static_cast<std::size_t>(index)];
    const QHostAddress sender = datagram.senderAddress();
    const quint16 port = static_cast<quint16>(datagram.senderPort());
    // A module on loopback hears loopback peers only: a datagram from the LAN
    // never reaches it, and it never answers outside the machine.
    if (served.address.isLoopback() && !sender.isLoopback())
        return;
    // Placed after the loopback check, so a sender the module does not hear cannot redirect the
    // junk.
    if (m_junk)
        m_junk->aimAt(sender, port);
    const QByteArray bytes = datagram.data();
    // Announced before the model answers, which keeps a request ahead of its replies in the frame
    // log.
    note(index, LogEntry::Direction::Received, LogEntry::Channel::Udp, peerText(sender, port), bytes);
    const auto answers = served.model.onDatagram(ByteFrame(bytes.begin(), bytes.end()), now());
    // Read after onDatagram, so a restart already counted there does not cancel this datagram's
    // own answers. If the count then goes from 2 to 3 during a delay, the waiting answer is
    // dropped.
    const int restarts = served.model.restarts();
    for (const Answer& answer : answers) {
        // A deep copy, as a delayed send runs after answers has gone out of scope.
        const QByteArray out(reinterpret_cast<const char*>(answer.bytes.data()), qsizetype(answer.bytes.size()));
        auto send = [this, index, sender, port, out, restarts] {
            Served& module = *m_modules[static_cast<std::size_t>(index)];
            if (module.model.restarts() != restarts)
                return;
            // Only a datagram written in full is announced as sent.
            if (module.udp->writeDatagram(out, sender, port) == out.size())
                note(index, LogEntry::Direction::Sent, LogEntry::Channel::Udp, peerText(sender, port), out);
        };
        // The module's UDP socket is the timer's context, so destroying it also cancels the
        // pending send.
        if (answer.delayMs == 0)
            send();
        else
            QTimer::singleShot(answer.delayMs, served.udp.get(), send);
    }
}

void ModuleServer::accept(int index) {
    Served& served = *m_modules[static_cast<std::size_t>(index)];
    while (QTcpSocket* socket = served.tcp->nextConnection()) {
        // The reader port is the parent and owns the connection; readers only refers to it.
        auto* reader = new ReaderConnection(socket, served.model, m_clock, served.tcp.get());
        served.readers.append(reader);
        const QString peer = reader->peer();
        connect(reader, &ReaderConnection::chunkReceived, this, [this, index, peer](const QByteArray& bytes) {
            note(index, LogEntry::Direction::Received, LogEntry::Channel::Tcp, peer, bytes);
        });
        connect(reader, &ReaderConnection::frameSent, this, [this, index, peer](const QByteArray& bytes) {
            note(index, LogEntry::Direction::Sent, LogEntry::Channel::Tcp, peer, bytes);
        });
        // Taking the connection off the list keeps pushCard from using a dead pointer and
        // openConnections from counting it.
        connect(reader, &ReaderConnection::finished, this, [this, index](ReaderConnection* gone) {
            m_modules[static_cast<std::size_t>(index)]->readers.removeOne(gone);
        });
    }
}

// Once its last answer is out the module drops its reader connections, and
// its TCP port answers no connect until it is back.
void ModuleServer::restart(int index, const Restart& restart) {
    ReaderPort* port = m_modules[static_cast<std::size_t>(index)]->tcp.get();
    // Turns a clock time into a delay: down = 5200 at now() = 5000 gives 200 ms, and a time
    // already past gives 0.
    const auto down = static_cast<int>(std::max<Millis>(restart.down - now(), 0));
    QTimer::singleShot(down, Qt::PreciseTimer, port, [this, index, port, up = restart.up] {
        // A copy, because closing a connection can lead to finished, whose handler removes it from
        // the original list.
        const QList<ReaderConnection*> readers = m_modules[static_cast<std::size_t>(index)]->readers;
        for (ReaderConnection* reader : readers)
            reader->close();
        // Measured afresh when the timer fires, so a late timer does not lengthen the outage: with
        // up = 8200 and now() = 5210 the port is silent for 2990 ms.
        port->silenceFor(static_cast<int>(std::max<Millis>(up - now(), 0)));
    });
}

// Returns how many of the module's connections accepted the card; an invalid number reaches none.
int ModuleServer::pushCard(int i, std::string_view number) {
    if (!Module::isCardNumber(number))
        return 0;
    int reached = 0;
    for (ReaderConnection* reader : std::as_const(m_modules.at(static_cast<std::size_t>(i))->readers))
        reached += reader->pushCard(number) ? 1 : 0;
    return reached;
}

// Numbers of 8 and 10 characters by turns, so both card frames show up.
void ModuleServer::pushStreamCard() {
    // Counted up first, so the stream begins with 10000001, then 1000000002. All modules get the
    // same number on each tick.
    ++m_cardCount;
    const std::string number = m_cardCount % 2 == 1 ? std::to_string(10000000 + m_cardCount)
                                                    : std::to_string(1000000000 + m_cardCount);
    for (int i = 0; i < moduleCount(); ++i)
        pushCard(i, number);
}

// The single place where frames are announced. The index counts from 0, and the calls follow the
// order of traffic, on which the log's password mask depends.
void ModuleServer::note(int index, LogEntry::Direction direction, LogEntry::Channel channel, const QString& peer,
                        const QByteArray& bytes) {
    emit frameSeen(ServedFrame{index, direction, channel, peer, bytes});
}

} // namespace rmt::sim
