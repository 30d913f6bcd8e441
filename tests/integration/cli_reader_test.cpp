// reader-module-cli reader, relay and sweep against emulated modules on
// loopback: cards answered with the buzzer, relay states from the module's
// answer, on and off sent as asked, the read after a switch that got none,
// a connect whose first SYN is lost, the hosts that accept, and Ctrl+C
// ending a command cleanly.
#include "cli_run.h"
#include "sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;
using namespace rmt::test;

namespace {

// A reader port that drops the first connect request it gets: it listens with
// room for one pending connection and fills that room with a connection of
// its own, so the kernel drops the next SYN unanswered. Once a client's
// connect is seen waiting, the filler is taken off; the SYN the client sends
// again a second later gets through.
class LateReader {
public:
    ~LateReader() {
        for (int fd : {m_client, m_filler, m_listener})
            if (fd >= 0)
                ::close(fd);
    }

    bool open(const QHostAddress& address, quint16 port) {
        m_address = address;
        m_port = port;
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(address.toIPv4Address());
        const auto* at = reinterpret_cast<const sockaddr*>(&sa);
        const int one = 1;
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return m_listener >= 0 && m_filler >= 0 &&
               ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0 &&
               ::bind(m_listener, at, sizeof sa) == 0 && ::listen(m_listener, 0) == 0 &&
               ::connect(m_filler, at, sizeof sa) == 0;
    }

    // A connect to the port waits in SYN-SENT: its first SYN was dropped.
    bool connectWaiting() const {
        QFile table(u"/proc/net/tcp"_s);
        if (!table.open(QIODevice::ReadOnly))
            return false;
        // The remote address as the table prints it: the address's bytes in
        // network order read as a native number, then the port.
        const QByteArray remote =
            QString::asprintf("%08X:%04X", qToBigEndian(m_address.toIPv4Address()),
                              unsigned(m_port))
                .toLatin1();
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> cells = line.simplified().split(' ');
            if (cells.size() > 3 && cells[2] == remote && cells[3] == "02")
                return true;
        }
        return false;
    }

    // Takes the filler's connection off the queue: the next SYN has room.
    bool makeRoom() {
        const int taken = ::accept(m_listener, nullptr, nullptr);
        if (taken < 0)
            return false;
        ::close(taken);
        return true;
    }

    // The client's connection, once it stands; empty when none came.
    QByteArray takeClientBytes() {
        pollfd listening{m_listener, POLLIN, 0};
        if (::poll(&listening, 1, 5000) != 1 ||
            (m_client = ::accept(m_listener, nullptr, nullptr)) < 0)
            return {};
        QByteArray bytes;
        char buffer[64];
        pollfd client{m_client, POLLIN, 0};
        while (::poll(&client, 1, 5000) == 1) {
            const ssize_t n = ::recv(m_client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
        return bytes;
    }

private:
    QHostAddress m_address;
    quint16 m_port = 0;
    int m_listener = -1;
    int m_filler = -1;
    int m_client = -1;
};

} // namespace

class CliReaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void readerPrintsIdAndCards();
    void readerNotListening();
    void ctrlCEndsCleanly();
    void relayStatesFromTheAnswer();
    void relayOnAndOffSwitchAsAsked();
    void relayWithoutValidAnswer();
    void relayReadAfterNoValidAnswer_data();
    void relayReadAfterNoValidAnswer();
    void relayWhenTheReaderCloses();
    void connectSurvivesALostSyn();
    void silentReaderEndsAtTheConnectTimeOut();
    void sweepFindsTheListeningHosts();
    void readerWithoutDeviceId();
    void readerSendingAByteAtATime();
    void floodedReaderCountsWhatItDrops();

private:
    QStringList reader(int module) const {
        return {u"127.0.0.%1"_s.arg(module + 1), u"--reader-port"_s, QString::number(m_tcpPort)};
    }
    QStringList faultyReader(int module) const {
        return {u"127.0.0.%1"_s.arg(module + 20), u"--reader-port"_s,
                QString::number(m_faultyTcpPort)};
    }
    SimProcess m_sim;
    quint16 m_tcpPort = 0;
    // Modules that carry out a switch without answering it: 1 answers the
    // read, 2 does not, 4 closes the connection; 3 answers no connect; 5
    // gives no device ID; 6 sends a byte every 400 ms.
    SimProcess m_faulty;
    quint16 m_faultyTcpPort = 0;
};

// Module 2 does not listen; module 3 never answers a relay read.
void CliReaderTest::initTestCase() {
    m_tcpPort = freePort();
    m_sim.dropErrorOutput();
    QVERIFY2(m_sim.start({u"--modules"_s, u"3"_s, u"--udp-port"_s, QString::number(freePort()),
                          u"--tcp-port"_s, QString::number(m_tcpPort), u"--fault"_s,
                          u"refuse-tcp@2"_s, u"--fault"_s, u"no-answer:relay-read@3"_s}),
             qPrintable(m_sim.error()));
    m_faultyTcpPort = freePort();
    m_faulty.dropErrorOutput();
    QVERIFY2(m_faulty.start({u"--modules"_s,       u"6"_s,
                             u"--first-address"_s, u"127.0.0.21"_s,
                             u"--udp-port"_s,      QString::number(freePort()),
                             u"--tcp-port"_s,      QString::number(m_faultyTcpPort),
                             u"--fault"_s,         u"no-answer:relay-set@1"_s,
                             u"--fault"_s,         u"no-answer:relay-set@2"_s,
                             u"--fault"_s,         u"no-answer:relay-read@2"_s,
                             u"--fault"_s,         u"silent-tcp@3"_s,
                             u"--fault"_s,         u"no-answer:relay-set@4"_s,
                             u"--fault"_s,         u"close-after=1:relay-set@4"_s,
                             u"--fault"_s,         u"no-answer:device-id@5"_s,
                             u"--fault"_s,         u"trickle=400@6"_s}),
             qPrintable(m_faulty.error()));
}

void CliReaderTest::cleanupTestCase() {
    m_sim.stop();
    m_faulty.stop();
}

void CliReaderTest::readerPrintsIdAndCards() {
    CliProcess cli;
    cli.start(QStringList{u"reader"_s} + reader(1) +
              QStringList{u"--count"_s, u"2"_s, u"--json"_s});
    QVERIFY(cli.process().waitForReadyRead(5000)); // the device ID: the link stands
    // One card at a time: a chunk replaces the one before it in the receive buffer.
    m_sim.command(u"card 1 12345678"_s);
    QVERIFY(cli.process().waitForReadyRead(5000));
    m_sim.command(u"card 1 1234567890"_s);
    const CliResult run = cli.finish(5000);
    QVERIFY2(run.exitCode == 0, run.out + run.err);
    const QList<QJsonObject> lines = run.objects();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0][u"device-id"_s].toString(), u"01-0A-FF-10-01"_s);
    QCOMPARE(lines[1][u"card"_s].toString(), u"12345678"_s);
    QCOMPARE(lines[2][u"card"_s].toString(), u"1234567890"_s);
    // Each line names the reader: its address and its device ID.
    for (const QJsonObject& line : lines) {
        QCOMPARE(line[u"ip"_s].toString(), u"127.0.0.2"_s);
        QCOMPARE(line[u"device-id"_s].toString(), u"01-0A-FF-10-01"_s);
    }
    QVERIFY(lines[2][u"time"_s].toString().endsWith(u'Z'));
    QCOMPARE(m_sim.state()[0].module[u"buzzer"_s], u"2"_s);
}

void CliReaderTest::readerNotListening() {
    const CliResult run =
        runCli(QStringList{u"reader"_s} + reader(2) + QStringList{u"--seconds"_s, u"5"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("no connection to the reader at 127.0.0.3"), run.err.constData());
}

void CliReaderTest::ctrlCEndsCleanly() {
    CliProcess cli;
    cli.start(QStringList{u"reader"_s} + reader(1));
    QProcess& process = cli.process();
    QElapsedTimer clock;
    clock.start();
    while (process.bytesAvailable() == 0 && clock.elapsed() < 5000)
        process.waitForReadyRead(100);
    QVERIFY(process.bytesAvailable() > 0);
    QVERIFY(m_sim.state()[0].module[u"connections"_s].toInt() >= 1);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    const CliResult run = cli.finish(5000);
    QCOMPARE(run.exitCode, 130);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.state()[0].module[u"connections"_s], u"0"_s, 3000);
}

void CliReaderTest::relayStatesFromTheAnswer() {
    const CliResult on =
        runCli(QStringList{u"relay"_s} + reader(1) + QStringList{u"3"_s, u"on"_s, u"--json"_s});
    QCOMPARE(on.exitCode, 0);
    QCOMPARE(on.objects().size(), 1);
    QCOMPARE(on.objects()[0][u"relay"_s].toInt(), 3);
    QCOMPARE(on.objects()[0][u"state"_s].toString(), u"on"_s);

    const CliResult refresh =
        runCli(QStringList{u"relay"_s} + reader(1) + QStringList{u"refresh"_s, u"--json"_s});
    QCOMPARE(refresh.exitCode, 0);
    const QList<QJsonObject> states = refresh.objects();
    QCOMPARE(states.size(), 8);
    for (int k = 0; k < 8; ++k)
        QCOMPARE(states[k][u"state"_s].toString(), k == 2 ? u"on"_s : u"off"_s);

    const CliResult off =
        runCli(QStringList{u"relay"_s} + reader(1) + QStringList{u"3"_s, u"off"_s});
    QCOMPARE(off.exitCode, 0);
    QVERIFY2(off.out.contains("3      off"), off.out.constData());
}

// Each run starts knowing nothing of the relays: on sends 01 and off 00
// whatever the module's relay is, so a closed relay stays closed on off and
// an open one open on on.
void CliReaderTest::relayOnAndOffSwitchAsAsked() {
    const QList<std::pair<QString, QString>> steps{
        {u"off"_s, u"00"_s}, {u"off"_s, u"00"_s}, {u"on"_s, u"04"_s},
        {u"on"_s, u"04"_s},  {u"off"_s, u"00"_s},
    };
    for (const auto& [action, mask] : steps) {
        const CliResult run =
            runCli(QStringList{u"relay"_s} + reader(1) + QStringList{u"3"_s, action, u"--json"_s});
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.objects().size(), 1);
        QCOMPARE(run.objects()[0][u"state"_s].toString(), action);
        QCOMPARE(m_sim.state()[0].module[u"relays"_s], mask);
    }
}

void CliReaderTest::relayWithoutValidAnswer() {
    const CliResult run =
        runCli(QStringList{u"relay"_s} + reader(3) + QStringList{u"5"_s, u"read"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("no valid answer from 127.0.0.4"), run.err.constData());
}

void CliReaderTest::relayReadAfterNoValidAnswer_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<QStringList>("action");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QList<int>>("relays"); // those the command was meant for
    QTest::addColumn<QString>("reads");     // empty: the read got no answer either
    QTest::addColumn<QString>("mask");      // the module's relays afterwards
    const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("on, carried out")
        << 1 << QStringList{u"3"_s, u"on"_s} << true << QList<int>{3} << u"on"_s << u"04"_s;
    QTest::newRow("off, carried out, plain")
        << 1 << QStringList{u"3"_s, u"off"_s} << false << QList<int>{3} << u"off"_s << u"00"_s;
    QTest::newRow("all-on, carried out")
        << 1 << QStringList{u"all-on"_s} << true << all << u"on"_s << u"FF"_s;
    QTest::newRow("on, read unanswered")
        << 2 << QStringList{u"5"_s, u"on"_s} << true << QList<int>{5} << QString() << u"10"_s;
    QTest::newRow("all-off, read unanswered")
        << 2 << QStringList{u"all-off"_s} << true << all << QString() << u"00"_s;
}

// The switch is not confirmed, so the command fails; what the relays read
// now is told, as a sentence and, with --json, as the records' fields.
void CliReaderTest::relayReadAfterNoValidAnswer() {
    QFETCH(int, module);
    QFETCH(QStringList, action);
    QFETCH(bool, json);
    QFETCH(QList<int>, relays);
    QFETCH(QString, reads);
    QFETCH(QString, mask);
    const CliResult run = runCli(QStringList{u"relay"_s} + faultyReader(module) + action +
                                 (json ? QStringList{u"--json"_s} : QStringList{}));
    QCOMPARE(run.exitCode, 1);
    const QString after =
        reads.isEmpty() ? u"the read was not answered either"_s : u"it now reads "_s + reads;
    for (int relay : relays) {
        const QByteArray sentence =
            u"relay %1: no answer to the command; %2\n"_s.arg(relay).arg(after).toUtf8();
        QVERIFY2(run.err.contains(sentence), run.err.constData());
    }
    QCOMPARE(run.err.count("no answer to the command"), relays.size());
    if (!json) {
        // Plain text has the same rows: each relay, unanswered, and what it reads.
        const QList<QByteArray> lines = run.lines();
        QCOMPARE(lines.size(), relays.size() + 1);
        QCOMPARE(lines[0], "RELAY  ANSWERED  STATE");
        for (qsizetype i = 0; i < relays.size(); ++i)
            QCOMPARE(lines[i + 1].simplified(), QByteArray::number(relays[i]) + " no " +
                                                    (reads.isEmpty() ? "-" : reads.toUtf8()));
    } else {
        const QList<QJsonObject> records = run.objects();
        QCOMPARE(records.size(), relays.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            QCOMPARE(records[i][u"relay"_s].toInt(), relays[i]);
            QCOMPARE(records[i][u"answered"_s], QJsonValue(false));
            QCOMPARE(records[i][u"state"_s],
                     reads.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(reads));
        }
    }
    QCOMPARE(m_faulty.state()[module - 1].module[u"relays"_s], mask);
}

// The close makes the relays unknown; that is no answer to the command.
void CliReaderTest::relayWhenTheReaderCloses() {
    const CliResult run =
        runCli(QStringList{u"relay"_s} + faultyReader(4) + QStringList{u"3"_s, u"on"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("the reader at 127.0.0.24 closed the connection"),
             run.err.constData());
}

// The connect of reader and relay waits the window's 3 s: a reader whose
// first SYN is lost, and which takes the one sent again a second later, is
// connected and gets the device-ID request.
void CliReaderTest::connectSurvivesALostSyn() {
    const QHostAddress address(u"127.0.0.31"_s);
    const quint16 port = freePort();
    LateReader late;
    QVERIFY(late.open(address, port));
    CliProcess cli;
    cli.start({u"reader"_s, address.toString(), u"--reader-port"_s, QString::number(port),
               u"--seconds"_s, u"1"_s});
    QTRY_VERIFY_WITH_TIMEOUT(late.connectWaiting(), 5000);
    QVERIFY(late.makeRoom());
    const CliResult run = cli.finish(15000);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.err.isEmpty());
    QCOMPARE(late.takeClientBytes(), QByteArray::fromHex("01FFFFFF"));
}

void CliReaderTest::silentReaderEndsAtTheConnectTimeOut() {
    const CliResult run =
        runCli(QStringList{u"relay"_s} + faultyReader(3) + QStringList{u"1"_s, u"on"_s}, 20000);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    const QByteArray expected = "no connection to the reader at 127.0.0.23 port " +
                                QByteArray::number(m_faultyTcpPort) + ": no answer within 3000 ms";
    QVERIFY2(run.err.contains(expected), run.err.constData());
}

void CliReaderTest::sweepFindsTheListeningHosts() {
    const CliResult run = runCli({u"sweep"_s, u"127.0.0"_s, u"--first"_s, u"1"_s, u"--last"_s,
                                  u"6"_s, u"--parallel"_s, u"3"_s, u"--time"_s, u"300"_s,
                                  u"--reader-port"_s, QString::number(m_tcpPort), u"--json"_s});
    QCOMPARE(run.exitCode, 0);
    QStringList hosts;
    for (const QJsonObject& host : run.objects())
        hosts << host[u"ip"_s].toString();
    hosts.sort();
    QCOMPARE(hosts, (QStringList{u"127.0.0.2"_s, u"127.0.0.4"_s}));
}

// A reader that accepts and never answers the device-ID request: said, and
// a failure. The cards it sends before and after the wait are each printed
// and answered.
void CliReaderTest::readerWithoutDeviceId() {
    const QByteArray missing = "no device ID from the reader in 2 s\n";
    const CliResult silent =
        runCli(QStringList{u"reader"_s} + faultyReader(5) + QStringList{u"--seconds"_s, u"3"_s});
    QCOMPARE(silent.exitCode, 1);
    QVERIFY(silent.out.isEmpty());
    QVERIFY2(silent.err.endsWith(missing), silent.err.constData());

    const QString buzzers = m_faulty.state()[4].module[u"buzzer"_s];
    CliProcess cli;
    QElapsedTimer since;
    since.start();
    cli.start(QStringList{u"reader"_s} + faultyReader(5) +
              QStringList{u"--count"_s, u"2"_s, u"--json"_s});
    QTRY_VERIFY_WITH_TIMEOUT(m_faulty.state()[4].module[u"connections"_s] == u"1"_s, 5000);
    m_faulty.command(u"card 5 12345678"_s);
    QVERIFY(cli.process().waitForReadyRead(5000));
    QTest::qWait(int(std::max<qint64>(0, 2500 - since.elapsed()))); // past the wait for the ID
    m_faulty.command(u"card 5 1234567890"_s);
    const CliResult run = cli.finish(5000);
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> lines = run.objects();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0][u"card"_s].toString(), u"12345678"_s);
    QCOMPARE(lines[1][u"card"_s].toString(), u"1234567890"_s);
    QVERIFY2(run.err.endsWith(missing), run.err.constData());
    QCOMPARE(m_faulty.state()[4].module[u"buzzer"_s].toInt(), buzzers.toInt() + 2);
}

// Its device ID comes late, after the wait, and is printed all the same,
// and so is the card that follows it.
void CliReaderTest::readerSendingAByteAtATime() {
    CliProcess cli;
    cli.start(QStringList{u"reader"_s} + faultyReader(6) +
              QStringList{u"--count"_s, u"1"_s, u"--json"_s});
    QTRY_VERIFY_WITH_TIMEOUT(m_faulty.state()[5].module[u"connections"_s] == u"1"_s, 5000);
    m_faulty.command(u"card 6 12345678"_s);
    const CliResult run = cli.finish(20000);
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> lines = run.objects();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0][u"device-id"_s].toString(), u"01-0A-FF-10-06"_s);
    QCOMPARE(lines[1][u"card"_s].toString(), u"12345678"_s);
    QVERIFY2(run.err.contains("no device ID from the reader in 2 s"), run.err.constData());
}

// A reader that sends cards as fast as loopback carries them, then closes:
// what the command could not take it counts, says and fails for; what it
// printed and what it dropped make up every card sent. The device ID that
// came ahead of them is printed all the same: it is never dropped for cards.
void CliReaderTest::floodedReaderCountsWhatItDrops() {
    constexpr int kCards = 200'000;
    QTcpServer flood;
    QVERIFY(flood.listen(QHostAddress(u"127.0.0.1"_s), 0));
    QByteArray cards = QByteArray::fromHex("00010AFF1005");
    for (int i = 0; i < kCards; ++i)
        cards += "\x02" + QByteArray::number(10000000 + i) + "\r\n\x03";
    QObject::connect(&flood, &QTcpServer::newConnection, &flood, [&] {
        QTcpSocket* peer = flood.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer, &cards] {
            peer->readAll();
            if (!cards.isEmpty()) {
                peer->write(std::exchange(cards, {}));
                peer->disconnectFromHost();
            }
        });
    });
    CliProcess cli;
    cli.start({u"reader"_s, u"127.0.0.1"_s, u"--reader-port"_s, QString::number(flood.serverPort()),
               u"--json"_s});
    // The reader's end of the test runs on this event loop: no blocking wait.
    QProcess& process = cli.process();
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 30000);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    CliResult run;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    const QList<QJsonObject> lines = run.objects();
    QVERIFY(!lines.isEmpty());
    const qint64 dropped = lines.last()[u"dropped"_s].toInteger();
    const qsizetype printed = std::count_if(
        lines.begin(), lines.end(), [](const QJsonObject& o) { return o.contains(u"card"_s); });
    QVERIFY2(dropped > 0, qPrintable(QString::number(printed)));
    QCOMPARE(printed + dropped, kCards);
    QList<QString> ids;
    for (const QJsonObject& line : lines)
        if (line.contains(u"device-id"_s) && !line.contains(u"card"_s))
            ids << line[u"device-id"_s].toString();
    QCOMPARE(ids, QList<QString>{u"01-0A-FF-10-05"_s});
    QVERIFY2(run.err.contains(QByteArray::number(dropped) + " cards came faster than they could be "
                                                            "taken and were lost"),
             run.err.constData());
}

QTEST_GUILESS_MAIN(CliReaderTest)
#include "cli_reader_test.moc"
