// The reader-module-sim program end to end on loopback, driven by plain Qt
// sockets: discovery, configuration, the reader connection and the relays,
// faults and the command line.
#include "free_port.h"
#include "sim_process.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

using namespace Qt::StringLiterals;
using rmt::test::freePort;
using rmt::test::SimProcess;

namespace {

const QHostAddress kBroadcast(u"127.255.255.255"_s);

// The PC's side of the UDP exchanges: one socket on 127.0.0.1 that keeps
// every datagram it gets.
class Pc {
public:
    // Port 0 lets the system choose a free port, which the modules then answer to. The handler
    // runs only while the event loop does, so a test sees new datagrams in received after a QTRY_
    // macro or QTest::qWait, not straight after send().
    Pc() {
        QVERIFY(m_socket.bind(QHostAddress::LocalHost, 0));
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            // One readyRead can stand for several datagrams, so the loop empties the socket each
            // time. A datagram left behind could hold back the next signal.
            while (m_socket.hasPendingDatagrams())
                received.append(m_socket.receiveDatagram());
        });
    }
    // Takes the datagram as hex text, so "00" goes out as one zero byte, the discovery request.
    void send(const QByteArray& hex, const QHostAddress& to, quint16 port) {
        m_socket.writeDatagram(QByteArray::fromHex(hex), to, port);
    }
    // In order of arrival, which the tests rely on when they pick an answer by its index.
    QList<QNetworkDatagram> received;

private:
    // Declared after received and so destroyed before it: the handler cannot append to a list that
    // is already gone.
    QUdpSocket m_socket;
};

// The MAC text of a discovery reply: bytes 7, 2, 3, 4, 5, 6.
QString macOf(const QByteArray& reply) {
    // The last byte of the reply is the first of the MAC. With 00 00 90 A0 00 00 02 00, byte 7
    // gives 00 and bytes 2 to 6 give 90 A0 00 00 02, so the text is 00-90-A0-00-00-02.
    const QByteArray mac = reply.mid(7, 1) + reply.mid(2, 5);
    return QString::fromLatin1(mac.toHex('-').toUpper());
}

// Spaced hex on both sides of a QCOMPARE makes a failure print the bytes in a readable form.
QByteArray hex(const QByteArray& bytes) { return bytes.toHex(' '); }

// Waits until at least count bytes can be read, since TCP may deliver an answer in pieces. More
// than count may be there on return, so a caller that compares readAll() also notices surplus
// bytes that have already come.
bool waitForBytes(QTcpSocket& socket, qint64 count, int timeoutMs = 3000) {
    QElapsedTimer clock;
    clock.start();
    // The short waits let the total time be checked between chunks; the function can overrun
    // timeoutMs by about one wait of 50 ms.
    while (socket.bytesAvailable() < count && clock.elapsed() < timeoutMs)
        socket.waitForReadyRead(50);
    // The result depends on the bytes and not on the clock, so data that comes in during the very
    // last wait still counts.
    return socket.bytesAvailable() >= count;
}

} // namespace

// Qt Test runs the slots in the order they are declared. The tests from discovery to the relays
// share the program in m_sim and what earlier ones left in it; the later ones start a SimProcess
// of their own, with other options, and stop it themselves. A slot ending in _data supplies the
// rows for the test of the same name.
class SimProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void discoveryAnswersFromEachModulesAddress();
    void unicastReachesOneModule();
    void configurationIsWrittenSavedAndRead();
    void readerGetsDeviceIdCardsAndBuzzer();
    void relaysSwitchAndRead();
    void faultsFromTheCommandLine();
    void configurationAnswersCarryACardOverTcp();
    void junkFromTheCommandLine();
    void quietLogsNoFrame();
    void recordLinesHideThePassword_data();
    void recordLinesHideThePassword();
    void badUsageAndPortsInUse_data();
    void badUsageAndPortsInUse();

private:
    // Started once in initTestCase() with three modules and stopped in cleanupTestCase(). Module 2
    // keeps the settings that the configuration test saves, so a test added after it must not
    // expect the starting values there.
    SimProcess m_sim;
    quint16 m_udp = 0;
    quint16 m_tcp = 0;
};

void SimProgramTest::initTestCase() {
    m_udp = freePort();
    m_tcp = freePort();
    QVERIFY2(m_sim.start({u"--modules"_s, u"3"_s, u"--udp-port"_s, QString::number(m_udp), u"--tcp-port"_s,
                          QString::number(m_tcp)}),
             qPrintable(m_sim.error()));
}

// The exit code counts as well: a program that answered every test but did not end with 0 still
// fails the run.
void SimProgramTest::cleanupTestCase() { QCOMPARE(m_sim.stop(), 0); }

void SimProgramTest::discoveryAnswersFromEachModulesAddress() {
    Pc pc;
    pc.send("00", kBroadcast, m_udp);
    QTRY_COMPARE(pc.received.size(), 3);
    // The check before returns as soon as three replies are in. This wait gives a fourth, such as
    // a module answering twice, time to show up before the count is taken again.
    QTest::qWait(100);
    QCOMPARE(pc.received.size(), 3);
    // Keyed by address because the three modules may answer in any order.
    QMap<QString, QString> macByAddress;
    for (const QNetworkDatagram& reply : std::as_const(pc.received)) {
        QCOMPARE(reply.data().size(), 8);
        // A module answers from the port the request was sent to, not from one chosen by the
        // system.
        QCOMPARE(reply.senderPort(), int(m_udp));
        macByAddress.insert(reply.senderAddress().toString(), macOf(reply.data()));
    }
    // The MAC addresses count up with the modules, so a reply sent from another module's address
    // would break a pair here.
    const QMap<QString, QString> expected{{u"127.0.0.2"_s, u"00-90-A0-00-00-01"_s},
                                          {u"127.0.0.3"_s, u"00-90-A0-00-00-02"_s},
                                          {u"127.0.0.4"_s, u"00-90-A0-00-00-03"_s}};
    QCOMPARE(macByAddress, expected);
}

void SimProgramTest::unicastReachesOneModule() {
    Pc pc;
    pc.send("00", QHostAddress(u"127.0.0.3"_s), m_udp);
    pc.send("00", QHostAddress(u"127.0.0.1"_s), m_udp); // no module there: nobody answers
    QTRY_COMPARE(pc.received.size(), 1);
    QTest::qWait(150);
    QCOMPARE(pc.received.size(), 1);
    QCOMPARE(pc.received[0].senderAddress(), QHostAddress(u"127.0.0.3"_s));
    QCOMPARE(macOf(pc.received[0].data()), u"00-90-A0-00-00-02"_s);
}

// Follows a setting through its two stages: an item changes only the pending settings, the save
// request copies them to the stored ones, and the read request then returns the whole record. All
// of it is broadcast, so the MAC bytes alone decide which module acts.
void SimProgramTest::configurationIsWrittenSavedAndRead() {
    Pc pc;
    // Module 2 is addressed by MAC bytes 2 to 6: 90 A0 00 00 02.
    const QByteArray toModule2 = "0190A0000002";
    // The item code comes first, then four data bytes with the unused ones set to FF. The port
    // goes low byte first: 10000 is 0x2710, sent as 10 27.
    pc.send(toModule2 + "051027FFFF", kBroadcast, m_udp);  // port 10000
    pc.send(toModule2 + "0404FFFFFF", kBroadcast, m_udp);  // UDP client
    // Unlike the port, the mask goes in reading order: FF FF 00 00 is 255.255.0.0.
    pc.send(toModule2 + "07FFFF0000", kBroadcast, m_udp);  // 255.255.0.0
    QTRY_COMPARE(pc.received.size(), 3);
    // An acknowledgement is two bytes: the code of the item and 01 for success.
    QCOMPARE(hex(pc.received[0].data()), hex(QByteArray::fromHex("0501")));
    QCOMPARE(hex(pc.received[1].data()), hex(QByteArray::fromHex("0401")));
    QCOMPARE(pc.received[2].senderAddress(), QHostAddress(u"127.0.0.3"_s));

    auto state = m_sim.state();
    QCOMPARE(state.size(), 3);
    // Acknowledged but not saved yet: the new port is pending while the stored one is still the
    // port the program was started with.
    QCOMPARE(state[1].pending[u"port"_s], u"10000"_s);
    QCOMPARE(state[1].stored[u"port"_s], QString::number(m_tcp));

    // The code FF saves, and is acknowledged in the same form as an item, as FF 01.
    pc.send(toModule2 + "FFFFFFFFFF", kBroadcast, m_udp);
    QTRY_COMPARE(pc.received.size(), 4);
    QCOMPARE(hex(pc.received[3].data()), hex(QByteArray::fromHex("FF01")));

    // The code 0A reads the settings. Its answer is the record itself, 256 bytes, with no
    // acknowledgement before it.
    pc.send(toModule2 + "0AFFFFFFFF", kBroadcast, m_udp);
    QTRY_COMPARE(pc.received.size(), 5);
    const QByteArray record = pc.received[4].data();
    QCOMPARE(record.size(), 256);
    QCOMPARE(pc.received[4].senderAddress(), QHostAddress(u"127.0.0.3"_s));
    // The checks that follow fix the offsets in the record: the work mode in byte 0, the port from
    // 8 (low byte first), the address from 40, the mask from 52 and the last four bytes of the MAC
    // from 56.
    QCOMPARE(record[0], '\x04');
    QCOMPARE(hex(record.mid(8, 2)), hex(QByteArray::fromHex("1027")));
    QCOMPARE(hex(record.mid(40, 4)), hex(QByteArray::fromHex("7F000003")));
    QCOMPARE(hex(record.mid(52, 4)), hex(QByteArray::fromHex("FFFF0000")));
    QCOMPARE(hex(record.mid(56, 4)), hex(QByteArray::fromHex("A0000002")));

    state = m_sim.state();
    QCOMPARE(state[1].stored[u"port"_s], u"10000"_s);
    QCOMPARE(state[1].stored[u"mode"_s], u"4"_s);
    QCOMPARE(state[0].stored[u"port"_s], QString::number(m_tcp)); // the others are untouched
}

void SimProgramTest::readerGetsDeviceIdCardsAndBuzzer() {
    QTcpSocket reader;
    reader.connectToHost(QHostAddress(u"127.0.0.2"_s), m_tcp);
    QVERIFY(reader.waitForConnected(3000));
    // The device ID request is four bytes, and its answer has six.
    reader.write(QByteArray::fromHex("01FFFFFF"));
    QVERIFY(waitForBytes(reader, 6));
    QCOMPARE(hex(reader.readAll()), hex(QByteArray::fromHex("00010AFF1001")));

    m_sim.command(u"card 12345678"_s);
    // The program answers the command with the number of connections that got the card. The reply
    // has to be read each time, or the next readLine() would return this one.
    QCOMPARE(m_sim.readLine(), u"card 12345678 sent on 1 connection(s)"_s);
    // A card is framed as 02, the digits, CR LF and 03, so eight digits make 1 + 8 + 2 + 1 = 12
    // bytes and ten digits make 14.
    QVERIFY(waitForBytes(reader, 12));
    // The literal is split after \x02 because a hex escape takes in all the hex digits that
    // follow; in one piece the card's digits would become part of it.
    QCOMPARE(reader.readAll(), QByteArray("\x02" "12345678\r\n\x03"));

    m_sim.command(u"card 2 1234567890"_s); // another module: nothing here
    QCOMPARE(m_sim.readLine(), u"card 1234567890 sent on 0 connection(s)"_s);
    m_sim.command(u"card 1 1234567890"_s);
    QCOMPARE(m_sim.readLine(), u"card 1234567890 sent on 1 connection(s)"_s);
    QVERIFY(waitForBytes(reader, 14));
    QCOMPARE(reader.readAll(), QByteArray("\x02" "1234567890\r\n\x03"));

    // The test waits for no answer to the buzzer request, so its effect is looked up in the
    // program's state instead.
    reader.write(QByteArray::fromHex("0001FFFF"));
    reader.waitForBytesWritten(1000);
    // Each try asks the program for its state anew, until the request has been handled.
    QTRY_COMPARE(m_sim.state().at(0).module[u"buzzer"_s], u"1"_s);
    QCOMPARE(m_sim.state().at(0).module[u"connections"_s], u"1"_s);
    // Three digits are not a card number: the command is turned down with an error line, and the
    // program goes on running.
    m_sim.command(u"card 123"_s);
    QVERIFY(m_sim.readLine().startsWith(u"error:"_s));
}

// Switches relays 3 and 8 of module 3 and checks the result three ways: by the read request, by
// the program's relay command and by its log. A request is 55 AA, three bytes and AA 55; the relay
// in it is counted from 0, so 02 means relay 3 and 07 relay 8.
void SimProgramTest::relaysSwitchAndRead() {
    QTcpSocket reader;
    reader.connectToHost(QHostAddress(u"127.0.0.4"_s), m_tcp);
    QVERIFY(reader.waitForConnected(3000));
    // Two requests in one chunk get two answers.
    reader.write(QByteArray::fromHex("55AA020001AA5555AA070001AA55"));
    QVERIFY(waitForBytes(reader, 4));
    QCOMPARE(hex(reader.readAll()), hex(QByteArray::fromHex("01010101")));
    reader.write(QByteArray::fromHex("55AAFF01FFAA55"));
    QVERIFY(waitForBytes(reader, 2));
    // The relays come as a bit mask, low byte first. Relay 3 is bit 2 (04) and relay 8 is bit 7
    // (80), together 84.
    QCOMPARE(hex(reader.readAll()), hex(QByteArray::fromHex("8400")));
    // The number 09 gets 01 00 where the relays above got 01 01, and the mask read further down is
    // still 84.
    reader.write(QByteArray::fromHex("55AA090001AA55"));
    QVERIFY(waitForBytes(reader, 2));
    QCOMPARE(hex(reader.readAll()), hex(QByteArray::fromHex("0100")));

    m_sim.command(u"relay"_s);
    // The command prints a line for each module in order; those of modules 1 and 2 are read off to
    // get to module 3.
    m_sim.readLine();
    m_sim.readLine();
    QCOMPARE(m_sim.readLine(), u"module 3 relays 84 open 3 8"_s);
    QCOMPARE(m_sim.state().at(2).module[u"relays"_s], u"84"_s);
    QVERIFY(m_sim.errorText().contains(u"module 3 TCP received from 127.0.0.1:"_s));
    // The local port ties the line to this test's own connection, so frames of other tests in the
    // shared log cannot satisfy the check.
    QVERIFY(m_sim.errorText().contains(u"module 3 TCP sent to 127.0.0.1:"_s + QString::number(reader.localPort())
                                       + u": 84 00"_s));
}

// Runs several faults side by side. The number after @ limits a fault to one module; device-id
// late by 300 ms has none. The addresses and ports are separate from those of the shared program,
// which is still running and must not answer here.
void SimProgramTest::faultsFromTheCommandLine() {
    const quint16 udp = freePort();
    const quint16 tcp = freePort();
    SimProcess sim;
    // The last MAC byte is FF on purpose: module 2 is one higher, so the count has to carry into
    // the byte before it, from 2C-FF to 2D-00.
    QVERIFY2(sim.start({u"--modules"_s, u"2"_s, u"--first-address"_s, u"127.0.0.20"_s, u"--udp-port"_s,
                        QString::number(udp), u"--tcp-port"_s, QString::number(tcp), u"--fault"_s,
                        u"no-answer:discovery@1"_s, u"--fault"_s, u"refuse-tcp@2"_s, u"--fault"_s,
                        u"late=300:device-id"_s, u"--fault"_s, u"close-after=2@1"_s, u"--card-every"_s, u"50"_s,
                        u"--mac"_s, u"00-90-0A-1B-2C-FF"_s}),
             qPrintable(sim.error()));

    Pc pc;
    pc.send("00", kBroadcast, udp);
    QTRY_COMPARE(pc.received.size(), 1);
    QTest::qWait(150);
    QCOMPARE(pc.received.size(), 1);
    QCOMPARE(pc.received[0].senderAddress(), QHostAddress(u"127.0.0.21"_s));
    QCOMPARE(macOf(pc.received[0].data()), u"00-90-0A-1B-2D-00"_s); // counted up from the first

    QTcpSocket refused;
    refused.connectToHost(QHostAddress(u"127.0.0.21"_s), tcp);
    QVERIFY(!refused.waitForConnected(3000));
    // The error tells a refused connection from one that merely timed out, which would also leave
    // waitForConnected() false.
    QCOMPARE(refused.error(), QAbstractSocket::ConnectionRefusedError);

    QTcpSocket reader;
    reader.connectToHost(QHostAddress(u"127.0.0.20"_s), tcp);
    QVERIFY(reader.waitForConnected(3000));
    // The stream's cards come in both lengths by turns.
    QVERIFY(waitForBytes(reader, 26));
    // Two cards of different length make 12 + 14 = 26 bytes. Which length comes first depends on
    // when the connection was made, so the test accepts both orders.
    const QByteArray cards = reader.read(26);
    // The index of the end mark plus its three bytes is the length of the first card: 9 + 3 = 12
    // for eight digits, 11 + 3 = 14 for ten. With no end mark this gives -1 + 3 = 2, which the
    // next check rejects.
    const qsizetype firstEnd = cards.indexOf("\r\n\x03") + 3;
    QVERIFY2(firstEnd == 12 || firstEnd == 14, cards.toHex(' ').constData());
    // The second card must fill the rest exactly: after a first card of 12 bytes its own end lies
    // at 14.
    QCOMPARE(cards.mid(firstEnd).indexOf("\r\n\x03") + 3, 26 - firstEnd);
    QCOMPARE(cards[0], '\x02');
    QCOMPARE(cards[firstEnd], '\x02');

    QElapsedTimer clock;
    clock.start();
    reader.write(QByteArray::fromHex("01FFFFFF"));
    // Cards keep coming every 50 ms, so the answer is looked for among them. peek() leaves the
    // bytes in the buffer, and an answer that arrives in two pieces is still found whole at a
    // later try.
    QTRY_VERIFY_WITH_TIMEOUT(reader.peek(reader.bytesAvailable()).contains(QByteArray::fromHex("00010AFF1001")), 3000);
    // The delay is 300 ms; 20 ms are allowed for inexact timers.
    QVERIFY2(clock.elapsed() >= 280, qPrintable(QString::number(clock.elapsed())));
    // The second request is answered, then the module closes the connection.
    reader.write(QByteArray::fromHex("55AAFF01FFAA55"));
    QTRY_COMPARE_WITH_TIMEOUT(reader.state(), QAbstractSocket::UnconnectedState, 3000);
    // What came before the close can still be read. The two zero bytes, no relay open, can only be
    // the relay answer: the cards hold no zero byte and the device ID answer has no two in a row.
    QVERIFY(reader.readAll().contains(QByteArray::fromHex("0000")));
    QCOMPARE(sim.stop(), 0);
}

// The configuration items, save and read request travel bare over the
// reader connection too; with card-after=19:config each answer has a card
// right behind it, the device ID none.
void SimProgramTest::configurationAnswersCarryACardOverTcp() {
    const quint16 udp = freePort();
    const quint16 tcp = freePort();
    SimProcess sim;
    QVERIFY2(sim.start({u"--first-address"_s, u"127.0.0.25"_s, u"--udp-port"_s, QString::number(udp),
                        u"--tcp-port"_s, QString::number(tcp), u"--fault"_s, u"card-after=19:config"_s}),
             qPrintable(sim.error()));
    QTcpSocket reader;
    reader.connectToHost(QHostAddress(u"127.0.0.25"_s), tcp);
    QVERIFY(reader.waitForConnected(3000));
    // The card expected as the nth: card(1) is 20000001 in its frame. The numbers stay at eight
    // digits, so each card is 12 bytes long.
    auto card = [](int n) { return "\x02" + QByteArray::number(20000000 + n) + "\r\n\x03"; };
    // The save comes last, so that the record read afterwards shows the new port as a stored one.
    const struct {
        const char* request;
        QByteArray answer;
    } steps[] = {
        {"051027FFFF", QByteArray::fromHex("0501")},
        {"0404FFFFFF", QByteArray::fromHex("0401")},
        {"FFFFFFFFFF", QByteArray::fromHex("FF01")},
    };
    int cards = 0;
    for (const auto& step : steps) {
        reader.write(QByteArray::fromHex(step.request));
        QVERIFY(waitForBytes(reader, 2 + 12));
        // Answer and card are compared as one piece: a card that is missing, comes first or has
        // the wrong number fails.
        QCOMPARE(hex(reader.readAll()), hex(step.answer + card(++cards)));
    }
    reader.write(QByteArray::fromHex("0AFFFFFFFF"));
    QVERIFY(waitForBytes(reader, 256 + 12));
    const QByteArray record = reader.readAll();
    QCOMPARE(record.size(), 256 + 12);
    QCOMPARE(hex(record.mid(8, 2)), hex(QByteArray::fromHex("1027"))); // the saved port
    // The fourth card, 20000004: the numbering runs on from the three steps above.
    QCOMPARE(record.mid(256), card(++cards));
    reader.write(QByteArray::fromHex("01FFFFFF"));
    QVERIFY(waitForBytes(reader, 6));
    // Time for a card to follow the device ID answer, which it must not.
    QTest::qWait(100);
    QCOMPARE(hex(reader.readAll()), hex(QByteArray::fromHex("00010AFF1001")));
    QCOMPARE(sim.stop(), 0);
}

// --junk-from puts the stray datagrams on an address of its own choosing;
// the emulator names it when it starts.
void SimProgramTest::junkFromTheCommandLine() {
    const quint16 udp = freePort();
    SimProcess sim;
    QVERIFY2(sim.start({u"--modules"_s, u"2"_s, u"--first-address"_s, u"127.0.0.26"_s, u"--udp-port"_s,
                        QString::number(udp), u"--tcp-port"_s, QString::number(freePort()), u"--fault"_s,
                        u"junk=100"_s, u"--junk-from"_s, u"127.0.0.29"_s}),
             qPrintable(sim.error()));
    // The program's error output arrives in its own time, so the line is waited for.
    QTRY_VERIFY(sim.errorText().contains(u"junk: 100 stray datagrams a second from 127.0.0.29, UDP %1"_s.arg(udp)));
    Pc pc;
    // This request lets the emulator learn where the PC is: stray datagrams go to a PC that has
    // spoken.
    pc.send("00", QHostAddress(u"127.0.0.27"_s), udp);
    // At 100 a second, 20 datagrams take about a fifth of a second.
    QTRY_VERIFY(pc.received.size() >= 20);
    // Besides the stray datagrams there is the real discovery reply, from the module that was
    // asked.
    const QList<QHostAddress> senders{QHostAddress(u"127.0.0.29"_s), QHostAddress(u"127.0.0.27"_s)};
    for (const QNetworkDatagram& d : std::as_const(pc.received))
        QVERIFY2(senders.contains(d.senderAddress()), qPrintable(d.senderAddress().toString()));
    QCOMPARE(sim.stop(), 0);
}

// --quiet: the modules answer as ever, and only the frame lines are left
// out of the error output.
void SimProgramTest::quietLogsNoFrame() {
    const quint16 udp = freePort();
    SimProcess sim;
    QVERIFY2(sim.start({u"--modules"_s, u"2"_s, u"--first-address"_s, u"127.0.0.26"_s, u"--udp-port"_s,
                        QString::number(udp), u"--tcp-port"_s, QString::number(freePort()), u"--quiet"_s}),
             qPrintable(sim.error()));
    Pc pc;
    pc.send("00", QHostAddress(u"127.0.0.27"_s), udp);
    QTRY_COMPARE(pc.received.size(), 1);
    QCOMPARE(macOf(pc.received[0].data()), u"00-90-A0-00-00-02"_s);
    // Stopped before the error output is examined, so no frame line can still be on its way.
    QCOMPARE(sim.stop(), 0);
    const QString said = sim.errorText();
    // The start line must be there: it shows that the output was captured at all, without which
    // the next check would pass on an empty text.
    QVERIFY2(said.contains(u"module 2 on 127.0.0.27: UDP %1"_s.arg(udp)), qPrintable(said));
    QVERIFY2(!said.contains(u"UDP received"_s) && !said.contains(u"UDP sent"_s), qPrintable(said));
}

// The frame line of a record the module sends shows every byte of it but the
// 16 of its password, each a *, by UDP and over TCP however the read request
// comes; the request's own line stays as it came.
void SimProgramTest::recordLinesHideThePassword_data() {
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QByteArrayList>("request"); // the chunks of the read request
    // By UDP the request needs 01 and the five MAC bytes in front; on the reader connection the
    // module is already known, and the request is just 0A and its four FF.
    QTest::newRow("UDP") << u"UDP"_s << QByteArrayList{"0190A00000010AFFFFFFFF"};
    QTest::newRow("TCP") << u"TCP"_s << QByteArrayList{"0AFFFFFFFF"};
    QTest::newRow("TCP, request in two chunks") << u"TCP"_s << QByteArrayList{"0AFF", "FFFFFF"};
}

void SimProgramTest::recordLinesHideThePassword() {
    QFETCH(QString, channel);
    QFETCH(QByteArrayList, request);
    // Exactly 16 characters, so the password fills its field in the record, bytes 61 to 76, to the
    // end.
    const QByteArray password = "Secret-Pass-1234";
    const QHostAddress module(u"127.0.0.36"_s);
    const quint16 udp = freePort();
    const quint16 tcp = freePort();
    SimProcess sim;
    QVERIFY2(sim.start({u"--first-address"_s, module.toString(), u"--udp-port"_s,
                        QString::number(udp), u"--tcp-port"_s, QString::number(tcp),
                        u"--password"_s, QString::fromLatin1(password)}),
             qPrintable(sim.error()));
    QByteArray record;
    if (channel == u"UDP"_s) {
        Pc pc;
        pc.send(request[0], module, udp);
        QTRY_COMPARE(pc.received.size(), 1);
        record = pc.received[0].data();
    } else {
        QTcpSocket reader;
        reader.connectToHost(module, tcp);
        QVERIFY(reader.waitForConnected(3000));
        for (const QByteArray& chunk : std::as_const(request)) {
            reader.write(QByteArray::fromHex(chunk));
            QVERIFY(reader.waitForBytesWritten(1000));
            // The pause keeps the chunks apart; written back to back they could reach the module
            // as one.
            QTest::qWait(50);
        }
        QVERIFY(waitForBytes(reader, 256));
        record = reader.readAll();
    }
    QCOMPARE(record.size(), 256);
    QCOMPARE(record.mid(61, 16), password); // the module does hold it
    QCOMPARE(sim.stop(), 0);

    const QString said = sim.errorText();
    const QString sentTo = u"module 1 %1 sent to "_s.arg(channel);
    // Only lines for frames sent on this row's channel are gathered, and the record must make
    // exactly one of them.
    QStringList recordLines;
    for (const QString& line : said.split(u'\n'))
        if (line.contains(sentTo))
            recordLines.append(line);
    QCOMPARE(recordLines.size(), 1);
    const QByteArray shown = QByteArray::fromHex(recordLines[0].section(u": "_s, 1).toLatin1());
    // The mask is expected as the byte of the character *, written in hex like the others, so the
    // line keeps all 256 bytes. fromHex() skips characters that are not hex digits, so bare stars
    // would leave the frame too short.
    QByteArray expected = record;
    expected.replace(61, 16, QByteArray(16, '*'));
    QCOMPARE(hex(shown), hex(expected));
    // Looks through the whole output, not just the record's line, for the first six password bytes
    // in hex: 53 65 63 72 65 74.
    QVERIFY2(!said.contains(QString::fromLatin1(password.left(6).toHex(' ').toUpper())),
             qPrintable(said));
    for (const QByteArray& chunk : std::as_const(request)) {
        const QString asked = QString::fromLatin1(QByteArray::fromHex(chunk).toHex(' ').toUpper());
        // The $ with the multiline option ends the match at the end of the line, so nothing may
        // follow the request's bytes. In the row with two chunks, each has a line of its own.
        const QRegularExpression line(
            u"module 1 %1 received from 127.0.0.1:\\d+: %2$"_s.arg(channel, asked),
            QRegularExpression::MultilineOption);
        QVERIFY2(line.match(said).hasMatch(), qPrintable(said));
    }
}

void SimProgramTest::badUsageAndPortsInUse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Exit code 2 stands for arguments the program does not accept, 1 for a start that fails
    // although they are valid. The message column is a piece of the error text that names the
    // cause.
    QTest::newRow("unknown option") << QStringList{u"--colour"_s} << 2 << u"colour"_s;
    QTest::newRow("bad module count") << QStringList{u"--modules"_s, u"x"_s} << 2 << u"--modules"_s;
    QTest::newRow("bad fault") << QStringList{u"--fault"_s, u"wrong-ack:discovery"_s} << 2 << u"acknowledged"_s;
    QTest::newRow("fault for a missing module") << QStringList{u"--modules"_s, u"2"_s, u"--fault"_s, u"no-answer@3"_s}
                                                << 2 << u"module 3"_s;
    QTest::newRow("bad mac") << QStringList{u"--mac"_s, u"00-90-A0"_s} << 2 << u"--mac"_s;
    QTest::newRow("netns with modules") << QStringList{u"--netns"_s, u"x"_s, u"--modules"_s, u"2"_s} << 2
                                        << u"--netns"_s;
    QTest::newRow("junk from a module's address")
        << QStringList{u"--modules"_s, u"3"_s, u"--fault"_s, u"junk=5"_s, u"--junk-from"_s, u"127.0.0.3"_s} << 2
        << u"module 2's address"_s;
    QTest::newRow("junk in namespaces") << QStringList{u"--netns"_s, u"x"_s, u"--fault"_s, u"junk=5"_s} << 2
                                        << u"own namespace"_s;
    // 1001 is the first value above the range, so the limit itself is tested.
    QTest::newRow("junk too fast") << QStringList{u"--fault"_s, u"junk=1001"_s} << 2 << u"1 to 1000"_s;
    // The option without a value is a mark for the test, which fills in a port that is really
    // taken when the row runs.
    QTest::newRow("tcp port in use") << QStringList{u"--tcp-port"_s} << 1 << u"Address already in use"_s;
}

void SimProgramTest::badUsageAndPortsInUse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTcpServer holder;
    if (arguments == QStringList{u"--tcp-port"_s}) {
        const quint16 port = freePort();
        QVERIFY(holder.listen(QHostAddress(u"127.0.0.2"_s), port));
        arguments << QString::number(port) << u"--udp-port"_s << QString::number(freePort());
    }
    SimProcess sim;
    // start() has to fail in every row; the exit code and the message then tell whether it failed
    // for the right reason.
    QVERIFY(!sim.start(arguments));
    QCOMPARE(sim.waitForExit(), exitCode);
    QVERIFY2(sim.errorText().contains(message), qPrintable(sim.errorText()));
}

// The sockets and timers need an event loop but no display, so the application is created without
// a GUI.
QTEST_GUILESS_MAIN(SimProgramTest)
#include "sim_program_test.moc"
