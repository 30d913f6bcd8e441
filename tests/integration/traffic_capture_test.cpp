// The window's traffic log of a real run against the emulator, saved as a
// capture and read back by tshark: a discovery, a configuration read and a
// reader connection with cards, each frame on its addresses and ports with
// its bytes, and the module's password nowhere in the file; the card log has
// every card of the run; a record read over TCP leaves its password in no
// file either. The PC's side of every frame is the address and port the
// module saw it on.
#include "fault_config.h"
#include "engines/engine_parts.h"
#include "log/card_log.h"
#include "log/pcapng_file.h"
#include "log/traffic_ring.h"
#include "log/traffic_text.h"
#include "loopback_window.h"

#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QString kPassword = u"hidden-secret"_s;

// tshark's fields of every packet: addresses, ports, payload in hex.
QStringList tsharkFields(const QString& path, QString* error) {
    QProcess tshark;
    tshark.start(u"tshark"_s, {u"-n"_s,           u"-r"_s,          path,
                               u"-T"_s,           u"fields"_s,      u"-E"_s,
                               u"separator=/t"_s, u"-e"_s,          u"ip.src"_s,
                               u"-e"_s,           u"ip.dst"_s,      u"-e"_s,
                               u"udp.srcport"_s,  u"-e"_s,          u"udp.dstport"_s,
                               u"-e"_s,           u"tcp.srcport"_s, u"-e"_s,
                               u"tcp.dstport"_s,  u"-e"_s,          u"udp.payload"_s,
                               u"-e"_s,           u"tcp.payload"_s});
    if (!tshark.waitForFinished(30000) || tshark.exitCode() != 0) {
        *error = QString::fromLocal8Bit(tshark.readAllStandardError());
        return {};
    }
    return QString::fromLatin1(tshark.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The line tshark should print for an entry: the sender first.
QString expectedFields(const TrafficEntry& entry) {
    const TrafficEvent& e = entry.event;
    const bool sent = e.direction == TrafficEvent::Direction::Sent;
    const QString from = sent ? e.localAddress : e.remoteAddress;
    const QString to = sent ? e.remoteAddress : e.localAddress;
    const quint16 fromPort = sent ? e.localPort : e.remotePort;
    const quint16 toPort = sent ? e.remotePort : e.localPort;
    const QString ports = u"%1\t%2"_s.arg(fromPort).arg(toPort);
    const QString hex = QString::fromLatin1(e.bytes.toHex());
    const bool udp = e.channel == TrafficEvent::Channel::Udp;
    return QStringList{from,
                       to,
                       udp ? ports : u"\t"_s,
                       udp ? u"\t"_s : ports,
                       udp ? hex : QString(),
                       udp ? QString() : hex}
        .join(u'\t');
}

// The PC's side of the ring's frames on the channel, as "address:port".
QSet<QString> pcEndpoints(const TrafficRing& ring, TrafficEvent::Channel channel) {
    QSet<QString> endpoints;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const TrafficEvent& e = ring.at(i).event;
        if (e.channel == channel)
            endpoints << u"%1:%2"_s.arg(e.localAddress).arg(e.localPort);
    }
    return endpoints;
}

// The PC's side as the emulator logs its frames: "module 1 UDP received from
// 127.0.0.1:40123: 00".
QSet<QString> peersSeenByTheEmulator(const QString& log, const QString& channel) {
    static const QRegularExpression frame(
        u"module \\d+ (UDP|TCP) (?:received from|sent to) ([0-9.]+:[0-9]+): "_s);
    QSet<QString> peers;
    for (auto it = frame.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) == channel)
            peers << m.captured(2);
    }
    return peers;
}

bool tsharkMissing() {
    return QStandardPaths::findExecutable(u"tshark"_s).isEmpty();
}

} // namespace

class TrafficCaptureTest : public QObject {
    Q_OBJECT
private slots:
    void captureOfARunReadsBackInTshark() {
        if (tsharkMissing())
            QFAIL("tshark is not installed (scripts/setup installs it)");
        LoopbackWindow w;
        const TrafficRing& ring = w.window->logs().traffic();
        w.emulator = std::make_unique<SimProcess>();
        QVERIFY(w.emulator->start(
            {u"--modules"_s, u"1"_s, u"--udp-port"_s, QString::number(w.settings.discoveryPort),
             u"--tcp-port"_s, QString::number(w.settings.readerPort), u"--password"_s, kPassword}));
        QVERIFY(w.prepareConfig(1));
        QVERIFY(w.click(u"Command9"_s));
        QVERIFY(QTest::qWaitFor([&w] { return w.message().contains(u"PPP0E"_s); }, 5000));
        QVERIFY(w.connectReader(1));
        const CardLog& cards = w.window->logs().cards();
        const QStringList sentCards{u"12345678"_s, u"12345678"_s, u"87654321"_s};
        for (const QString& number : sentCards) {
            const quint64 before = cards.total();
            w.emulator->command(u"card 1 "_s + number);
            QCOMPARE(w.emulator->readLine(), u"card %1 sent on 1 connection(s)"_s.arg(number));
            QVERIFY(QTest::qWaitFor([&cards, before] { return cards.total() > before; }, 3000));
        }
        QCOMPARE(cards.total(), quint64(sentCards.size()));
        QCOMPARE(cards.at(1).timesRead, 2);
        QCOMPARE(cards.at(2).card, sentCards[2]);
        w.engines().parts().winsock1().close();
        QTest::qWait(200);
        qsizetype cardFrames = 0;
        for (qsizetype i = 0; i < ring.size(); ++i)
            cardFrames += ring.at(i).meaning.startsWith(u"card "_s);
        QCOMPARE(cards.total(), quint64(cardFrames));
        QCOMPARE(cards.at(0).readerIp, moduleIp(1));
        QCOMPARE(cards.at(0).deviceId, deviceId(1));

        QStringList meanings;
        for (qsizetype i = 0; i < ring.size(); ++i)
            meanings << ring.at(i).meaning;
        for (const QString& step : {u"search request"_s, u"search reply "_s + moduleMac(1),
                                    u"read config for "_s, u"config record "_s + moduleMac(1),
                                    u"device ID request"_s, u"device ID "_s + deviceId(1)})
            QVERIFY2(std::any_of(meanings.begin(), meanings.end(),
                                 [&step](const QString& m) { return m.startsWith(step); }),
                     qPrintable(step + u" missing from: "_s + meanings.join(u" | "_s)));

        QTemporaryDir dir;
        const QString path = dir.filePath(u"run.pcapng"_s);
        QString error;
        QVERIFY2(saveTrafficPcapng(ring, {}, path, &error), qPrintable(error));
        const QStringList lines = tsharkFields(path, &error);
        QVERIFY2(!lines.isEmpty(), qPrintable(error));
        QCOMPARE(lines.size(), ring.size());
        for (qsizetype i = 0; i < ring.size(); ++i)
            QCOMPARE(lines[i], expectedFields(ring.at(i)));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QByteArray secret = kPassword.toLatin1();
        QVERIFY(!saved.contains(secret.left(6)) && !saved.contains(secret.mid(6)));
        QVERIFY(!lines.join(u'\n').contains(QString::fromLatin1(secret.left(6).toHex())));
    }

    // "direct ip": the record comes over the connection, and its password is
    // nowhere: not in the log, not in the saved text, not in the capture.
    void passwordReadOverTcpIsInNoFile_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("the record alone") << QStringList{};
        QTest::newRow("a card in the record's chunk")
            << QStringList{u"--fault"_s, u"card-after=0:read-config"_s};
    }
    void passwordReadOverTcpIsInNoFile() {
        if (tsharkMissing())
            QFAIL("tshark is not installed (scripts/setup installs it)");
        QFETCH(QStringList, faults);
        LoopbackWindow w;
        const TrafficRing& ring = w.window->logs().traffic();
        QVERIFY2(w.serveWith(QStringList{u"--first-address"_s, moduleIp(1), u"--mac"_s,
                                         moduleMac(1), u"--password"_s, kPassword} +
                             faults),
                 qPrintable(w.emulator->error()));
        QVERIFY(w.search(u"Commands"_s) && w.select(1));
        w.c().check(u"Check2"_s).click();
        QVERIFY(connectForWrite(w));
        // The write over the connection reads the record before its items.
        QVERIFY(startWrite(w));
        QTRY_COMPARE_WITH_TIMEOUT(w.status(), kSaved, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(w.c().label(u"WriteProgress"_s).text(),
                                  u"verified: the module holds what was written"_s, 5000);

        const QByteArray secret = kPassword.toLatin1();
        QByteArray tcpReceived;
        for (qsizetype i = 0; i < ring.size(); ++i) {
            const TrafficEvent& e = ring.at(i).event;
            QVERIFY2(!e.bytes.contains(secret.left(4)), qPrintable(trafficLine(ring.at(i))));
            if (e.channel == TrafficEvent::Channel::Tcp &&
                e.direction == TrafficEvent::Direction::Received)
                tcpReceived += e.bytes;
        }
        // The record the write read first came over the connection, its
        // password masked.
        QVERIFY(tcpReceived.contains(QByteArray(1, char(secret.size())) +
                                     QByteArray(secret.size(), '*')));

        QTemporaryDir dir;
        const QString text = dir.filePath(u"run.txt"_s), capture = dir.filePath(u"run.pcapng"_s);
        QString error;
        QVERIFY2(w.window->logs().trafficWindow().saveText(text, &error), qPrintable(error));
        QVERIFY2(w.window->logs().trafficWindow().savePcapng(capture, &error), qPrintable(error));
        const QByteArray secretHex = secret.left(4).toHex(' ').toUpper();
        for (const QString& path : {text, capture}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray saved = file.readAll();
            QVERIFY2(!saved.contains(secret.left(4)) && !saved.contains(secret.mid(4, 4)) &&
                         !saved.toUpper().contains(secretHex),
                     qPrintable(path));
        }
        const QStringList lines = tsharkFields(capture, &error);
        QCOMPARE(lines.size(), ring.size());
        QVERIFY(!lines.join(u'\n').contains(QString::fromLatin1(secret.left(4).toHex())));
    }

    // A search, a configuration read and write on the socket the search
    // closed, and a reader connection: the socket is bound to the any-address,
    // yet every frame names the loopback address and the port it really had,
    // in the log and in the capture's IP headers.
    void pcSideOfEveryFrameIsTheRealSocket() {
        if (tsharkMissing())
            QFAIL("tshark is not installed (scripts/setup installs it)");
        LoopbackWindow w;
        const TrafficRing& ring = w.window->logs().traffic();
        QVERIFY2(w.serve(1), qPrintable(w.emulator->error()));
        QVERIFY(w.prepareConfig(1));
        QVERIFY(w.click(u"Command9"_s));
        QTRY_VERIFY_WITH_TIMEOUT(w.message().startsWith(u"Operation Mode"_s), 5000);
        w.c().text(u"IP4"_s).setText(u"9"_s);
        QVERIFY(w.click(u"peizhi"_s));
        QTRY_COMPARE_WITH_TIMEOUT(w.status(), u"save configuration  success "_s, 10000);
        QCOMPARE(w.stored(1).value(u"local"_s), u"127.0.0.9"_s);
        // The lists are the user's again once the write's read-back is over.
        QTRY_COMPARE_WITH_TIMEOUT(w.c().label(u"WriteProgress"_s).text(),
                                  u"verified: the module holds what was written"_s, 5000);
        QVERIFY(w.connectReader(1));
        w.engines().parts().winsock1().close();
        QTest::qWait(200);

        for (qsizetype i = 0; i < ring.size(); ++i) {
            const TrafficEvent& e = ring.at(i).event;
            const QString frame = trafficLine(ring.at(i));
            QVERIFY2(QHostAddress(e.localAddress).isInSubnet(QHostAddress(u"127.0.0.0"_s), 8),
                     qPrintable(frame));
            QVERIFY2(e.localPort != 0, qPrintable(frame));
        }
        const QString log = w.emulator->errorText();
        const QSet<QString> udp = pcEndpoints(ring, TrafficEvent::Channel::Udp);
        const QSet<QString> tcp = pcEndpoints(ring, TrafficEvent::Channel::Tcp);
        QVERIFY(!udp.isEmpty() && !tcp.isEmpty());
        QCOMPARE(udp, peersSeenByTheEmulator(log, u"UDP"_s));
        QCOMPARE(tcp, peersSeenByTheEmulator(log, u"TCP"_s));

        QTemporaryDir dir;
        const QString path = dir.filePath(u"run.pcapng"_s);
        QString error;
        QVERIFY2(saveTrafficPcapng(ring, {}, path, &error), qPrintable(error));
        const QStringList lines = tsharkFields(path, &error);
        QCOMPARE(lines.size(), ring.size());
        for (qsizetype i = 0; i < ring.size(); ++i)
            QCOMPARE(lines[i], expectedFields(ring.at(i)));
    }
};

QTEST_MAIN(TrafficCaptureTest)
#include "traffic_capture_test.moc"
