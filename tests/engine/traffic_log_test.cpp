// The traffic log on the in-memory net: what each frame means, the bounded
// ring, the password kept out of every record and file, and the text and
// capture files, the capture read back by the packet library.
#include "engine_rig.h"
#include "engines/engine_parts.h"
#include "log/pcapng_file.h"
#include "log/traffic_ring.h"
#include "log/traffic_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <pcap/pcap.h>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

using Dir = TrafficEvent::Direction;
using Chan = TrafficEvent::Channel;

// Its length matters: record() writes it at offsets 61 to 76, and the tests replace exactly 16
// bytes by stars. The file test also looks for its two halves of eight separately, so half a
// password left in a file is caught.
const QByteArray kPassword = "Pa55word-secret!"; // all 16 bytes

TrafficEvent traffic(Dir direction, Chan channel, const QByteArray& bytes, qint64 ms = 0) {
    const bool udp = channel == Chan::Udp;
    return {direction,
            channel,
            u"127.0.0.1"_s,
            quint16(udp ? 60001 : 40000),
            udp && direction == Dir::Sent ? u"127.255.255.255"_s : u"127.0.0.2"_s,
            quint16(udp ? 60000 : 50000),
            bytes,
            ms};
}

// A 256-byte configuration record for MAC 00-90-A0-00-00-01 at 192.168.0.18
// with the password, behind `blankPairs` pairs 20 00.
QByteArray record(int blankPairs) {
    // Offsets within the record: the IP address at 40, the last four MAC bytes at 56, the password
    // length at 60 and the password from 61. Each blank pair in front shifts all of them by two,
    // so record(1) has its password at 63 and is 258 bytes long.
    QByteArray r(256, '\0');
    const QByteArray tail = QByteArray::fromHex("A0000001");
    r.replace(40, 4, QByteArray::fromHex("C0A80012"));
    r.replace(56, 4, tail);
    r[60] = static_cast<char>(kPassword.size());
    r.replace(61, kPassword.size(), kPassword);
    return QByteArray::fromHex("2000").repeated(blankPairs) + r;
}

// A file that can't be opened reads as empty, so a caller that searches for what must be absent
// has to check for emptiness first, or the search would pass on nothing.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Addresses and ports are in host order, so they compare with plain numbers. The sequence number
// stays 0 for a UDP packet.
struct Packet {
    QByteArray bytes;
    quint32 from, to;
    quint16 fromPort, toPort;
    QByteArray payload;
    quint32 sequence = 0;
};

// Every packet of a capture file as the packet library reads it.
QList<Packet> readCapture(const QString& path, int* linkType) {
    char error[PCAP_ERRBUF_SIZE];
    pcap_t* capture = pcap_open_offline(path.toLocal8Bit().constData(), error);
    // On failure the list is empty and linkType is left untouched, which is why the caller starts
    // it at -1.
    if (!capture) {
        qWarning("pcap: %s", error);
        return {};
    }
    *linkType = pcap_datalink(capture);
    QList<Packet> out;
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    // The result is 1 for each packet read and negative at the end of the file or on an error. A
    // damaged file therefore only ends the list early, and the caller's check of the packet count
    // has to notice.
    while (pcap_next_ex(capture, &header, &data) == 1) {
        Packet p;
        // The bytes are copied because the library's buffer holds only until the next read.
        p.bytes = QByteArray(reinterpret_cast<const char*>(data), int(header->caplen));
        const char* b = p.bytes.constData();
        // The low half of the first IPv4 byte is the header length in 32-bit words: 45 hex gives 5
        // * 4 = 20. There is no link header to skip, as the capture is raw IPv4.
        const int transport = (b[0] & 0x0F) * 4;
        p.from = qFromBigEndian<quint32>(b + 12);
        p.to = qFromBigEndian<quint32>(b + 16);
        // TCP and UDP both begin with the source port and the destination port, so these two reads
        // serve both.
        p.fromPort = qFromBigEndian<quint16>(b + transport);
        p.toPort = qFromBigEndian<quint16>(b + transport + 2);
        // Protocol 6 is TCP; whatever else is read as UDP, the one other kind these tests write.
        const bool tcp = b[9] == 6;
        if (tcp)
            p.sequence = qFromBigEndian<quint32>(b + transport + 4);
        // The TCP header length is in the high half of its byte 12, again in 32-bit words, while a
        // UDP header is always 8 bytes. The cast to quint8 comes before the shift because char may
        // be signed, and a negative value would give a wrong length.
        p.payload = p.bytes.mid(transport + (tcp ? (quint8(b[transport + 12]) >> 4) * 4 : 8));
        out << p;
    }
    pcap_close(capture);
    return out;
}

// The one's-complement sum of a checksummed range is FFFF when it is right.
quint16 onesSum(const QByteArray& bytes) {
    // 32 bits are enough to add first and fold later: a packet of at most 65,535 bytes has under
    // 32,768 words, whose sum stays below 2^31.
    quint32 sum = 0;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        sum += quint32(quint8(bytes[i]) << 8 | quint8(bytes[i + 1]));
    // An odd last byte counts as the high half of a word padded with zero, as the Internet
    // checksum defines it.
    if (bytes.size() % 2)
        sum += quint32(quint8(bytes.back()) << 8);
    // Carries are folded back into the low 16 bits, in a loop because a fold can carry again. For
    // example 1FFFE becomes FFFE + 1 = FFFF.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(sum);
}

// TCP and UDP checksums also cover a pseudo header: both addresses (the 8 bytes from offset 12), a
// zero byte, the protocol and the segment length, high byte first. The segment is taken with its
// checksum field filled in, so onesSum() over the result must give FFFF.
QByteArray pseudoHeaderAndSegment(const QByteArray& packet) {
    const int transport = (packet[0] & 0x0F) * 4;
    QByteArray pseudo = packet.mid(12, 8);
    const QByteArray segment = packet.mid(transport);
    pseudo += '\0';
    pseudo += packet[9];
    pseudo += char(segment.size() >> 8);
    pseudo += char(segment.size() & 0xFF);
    return pseudo + segment;
}

} // namespace

// Each test fills a ring of its own, so no request remembered by one can change how another reads
// its frames. Most feed the ring directly through traffic(); two let the engines produce the
// frames on the in-memory net.
class TrafficLogTest : public QObject {
    Q_OBJECT
private slots:
    // The frames of a run, in the order they travel: a reply is read against
    // the request before it on its channel.
    void meaningOfEachFrame_data() {
        // One meaning is expected for each frame, in the same order; an empty string stands for a
        // frame that means nothing to the log.
        QTest::addColumn<QList<TrafficEvent>>("frames");
        QTest::addColumn<QStringList>("meanings");
        auto udp = [](Dir d, const char* hex) {
            return traffic(d, Chan::Udp, QByteArray::fromHex(hex));
        };
        auto tcp = [](Dir d, const char* hex) {
            return traffic(d, Chan::Tcp, QByteArray::fromHex(hex));
        };
        // The MAC address is bytes 1 to 6 of the reply. The two bytes 0D 0A match no reply and
        // must stay without a meaning rather than be guessed at.
        QTest::newRow("discovery")
            << QList{udp(Dir::Sent, "00"), udp(Dir::Received, "000090A000000100"),
                     udp(Dir::Received, "0D0A")}
            << QStringList{u"search request"_s, u"search reply 00-90-A0-00-00-01"_s, QString()};
        // Over UDP a command is led by 01 and the last five MAC bytes, which is where the "for
        // 90-A0-00-00-01" comes from. Numbers such as the port come low byte first: 50 C3 is C350
        // hex, 50000. Each two-byte answer starts with the code of the setting it acknowledges, 01
        // for LocalIp and 05 for Port.
        QTest::newRow("configuration over UDP")
            << QList{udp(Dir::Sent, "0190A0000001"
                                    "0AFFFFFFFF"),
                     traffic(Dir::Received, Chan::Udp, record(1)),
                     udp(Dir::Sent, "0190A0000001"
                                    "01C0A80012"),
                     udp(Dir::Received, "0101"),
                     udp(Dir::Sent, "0190A0000001"
                                    "0550C3FFFF"),
                     udp(Dir::Received, "0500"),
                     udp(Dir::Sent, "0190A0000001"
                                    "12"
                                    "010AFF1005FFFFFFFFFFFFFFFFFFFFFF"),
                     udp(Dir::Sent, "0190A0000001"
                                    "FFFFFFFFFF")}
            << QStringList{
                   u"read config for 90-A0-00-00-01"_s,
                   u"config record 00-90-A0-00-00-01 192.168.0.18"_s,
                   u"set LocalIp 192.168.0.18 for 90-A0-00-00-01"_s,
                   u"ack LocalIp 01"_s,
                   u"set Port 50000 for 90-A0-00-00-01"_s,
                   u"ack Port 00"_s,
                   u"set IdConfig 01 0A FF 10 05 FF FF FF FF FF FF FF FF FF FF FF for 90-A0-00-00-01"_s,
                   u"save for 90-A0-00-00-01"_s};
        // Relays are numbered from 0 on the wire, so 02 is relay 3 and 04 is relay 5, with FF for
        // all of them. The status byte has a bit for each relay: 05 is bits 0 and 2, so relays 1
        // and 3 are on. The 01 01 here follows a relay command and is therefore a relay answer.
        QTest::newRow("reader, cards and relays") << QList{tcp(Dir::Sent, "01FFFFFF"),
                                                           tcp(Dir::Received, "00010AFF1005"),
                                                           tcp(Dir::Received, "023132333435363738"
                                                                              "0D0A03"),
                                                           tcp(Dir::Sent, "0001FFFF"),
                                                           tcp(Dir::Sent, "55AA020001AA55"),
                                                           tcp(Dir::Received, "0101"),
                                                           tcp(Dir::Sent, "55AAFF0000AA55"),
                                                           tcp(Dir::Sent, "55AAFF01FFAA55"),
                                                           tcp(Dir::Received, "0500"),
                                                           tcp(Dir::Sent, "55AA0401FFAA55")}
                                                  << QStringList{u"device ID request"_s,
                                                                 u"device ID 01-0A-FF-10-05"_s,
                                                                 u"card 12345678"_s,
                                                                 u"buzzer"_s,
                                                                 u"relay 3 on"_s,
                                                                 u"relay ack"_s,
                                                                 u"all relays off"_s,
                                                                 u"read all relays"_s,
                                                                 u"relay status 05, on: 1 3"_s,
                                                                 u"read relay 5"_s};
        // These are the same two bytes as the relay answer in the row above; only the request
        // before them on the channel tells the two apart.
        QTest::newRow("configuration over TCP: 01 01 is an acknowledgement")
            << QList{tcp(Dir::Sent, "01C0A80012"), tcp(Dir::Received, "0101")}
            << QStringList{u"set LocalIp 192.168.0.18"_s, u"ack LocalIp 01"_s};
        // A chunk of a card flood is as long as a record: it is told by its
        // cards, and only the chunk a record asked for begins in is a record.
        const QByteArray card = QByteArray("\x02"
                                           "12345678"
                                           "\r\n\x03");
        // The chunk starts with the last 7 bytes of a card and goes on with 30 whole ones, 7 + 30
        // * 12 = 367 bytes, so by length alone it could hold a record. The repeated card is named
        // once.
        const QByteArray flood = card.mid(5) + card.repeated(30);
        QTest::newRow("a card flood over TCP, its chunks cut within cards")
            << QList{tcp(Dir::Sent, "01FFFFFF"), tcp(Dir::Received, "00010AFF1005"),
                     traffic(Dir::Received, Chan::Tcp, flood),
                     traffic(Dir::Received, Chan::Tcp, QByteArray(300, '\x55'))}
            << QStringList{u"device ID request"_s, u"device ID 01-0A-FF-10-05"_s,
                           u"card 12345678"_s, QString()};
        // The record wins over the cards in its chunk when a read is pending. Once it has come the
        // request is used up, so the last chunk gets no meaning although it is a record byte for
        // byte.
        QTest::newRow("a record over TCP behind a card, then a chunk of its size")
            << QList{tcp(Dir::Sent, "0AFFFFFFFF"), traffic(Dir::Received, Chan::Tcp, card.left(5)),
                     traffic(Dir::Received, Chan::Tcp, card.mid(5) + card + record(1)),
                     traffic(Dir::Received, Chan::Tcp, record(0))}
            << QStringList{u"read config"_s, QString(),
                           u"config record 00-90-A0-00-00-01 192.168.0.18"_s, QString()};
    }
    void meaningOfEachFrame() {
        QFETCH(QList<TrafficEvent>, frames);
        QFETCH(QStringList, meanings);
        // A new ring for each data row keeps a pending request of one row from changing the
        // meanings in the next.
        TrafficRing ring;
        for (const TrafficEvent& e : frames)
            ring.record(e);
        QStringList seen;
        for (qsizetype i = 0; i < ring.size(); ++i)
            seen << ring.at(i).meaning;
        QCOMPARE(seen, meanings);
    }

    // The ring listens to the net's tap: the frames of a reader connection
    // are all there, in order, without a window.
    void fedByTheTapOfTheNet() {
        EngineRig rig;
        TrafficRing ring;
        // Listening must begin before the reader opens, or the device ID request sent as the link
        // comes up could be missed.
        ring.listen(rig.net.traffic());
        rig.engines.parts().reader.open(u"10.0.0.7"_s);
        rig.net.tcp->accept();
        rig.net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
        rig.net.clock.advance(100);
        rig.net.tcp->receive(QByteArray("\x02"
                                        "12345678"
                                        "\r\n\x03"));
        rig.net.clock.advance(100);
        // The test itself sends nothing: both "sent" lines, the ID request and the buzzer that
        // answers the card, come from the reader engine.
        QStringList seen;
        for (qsizetype i = 0; i < ring.size(); ++i)
            seen << trafficCell(ring.at(i), TrafficColumn::Direction) + u' ' +
                        trafficCell(ring.at(i), TrafficColumn::Remote) + u' ' + ring.at(i).meaning;
        QCOMPARE(seen, (QStringList{u"sent 10.0.0.7:51000 device ID request"_s,
                                    u"received 10.0.0.7:51000 device ID 01-0A-FF-10-05"_s,
                                    u"received 10.0.0.7:51000 card 12345678"_s,
                                    u"sent 10.0.0.7:51000 buzzer"_s}));
    }

    // The PC's side of each datagram is the address of the adapter it went
    // out through or came in by, or the one the route to its destination
    // takes, on the port the socket got: the in-memory net tells what a real
    // socket on the any-address does.
    void pcSideIsTheAdapterEachDatagramWentBy() {
        EngineRig rig;
        const Adapter eth1{u"eth1"_s, 2, u"10.1.2.3"_s, 24, u"10.1.2.255"_s};
        const Adapter eth2{u"eth2"_s, 3, u"10.2.0.1"_s, 16, u"10.2.255.255"_s};
        rig.net.adapterList = {{u"lo"_s, 1, u"127.0.0.1"_s, 8, {}, true, true}, eth1, eth2};
        TrafficRing ring;
        ring.listen(rig.net.traffic());
        DeviceSearch& search = rig.engines.parts().search;
        // The order counts: the socket is bound first, so that the frames have a local port, then
        // the window for replies opens, and only then does the request go out.
        const auto searchOnce = [&] {
            QVERIFY(search.bindSearchSocket());
            search.openWindow();
            QVERIFY(search.udpsearch());
        };
        search.setScope({SearchScope::Kind::AllAdapters, {}});
        searchOnce();
        QVERIFY(rig.net.udp->deliverVia(QByteArray::fromHex("0001000000000201"), u"10.2.0.7"_s,
                                        eth2.index));
        // This takes the search past its end, where it closes its socket; the configuration
        // request below then has to bring one up again.
        rig.net.clock.advance(1500);
        QVERIFY(!rig.net.udp->isBound());
        // Read Config through the adapter the module was seen via, on the
        // socket the search closed
        rig.targetMac = u"01-00-00-00-00-02"_s;
        rig.engines.parts().channel.setTarget(rig.target());
        QCOMPARE(rig.engines.parts().channel.rebuildMacParts(), TargetStatus::Ready);
        const ByteFrame readRequest{0x0A, 0xFF, 0xFF, 0xFF, 0xFF};
        QCOMPARE(rig.engines.parts().channel.sendConfigPayload(readRequest), SendStatus::Sent);
        // a search on one address, routed, from a port the system chooses
        rig.settings.localPort = 0;
        rig.settings.broadcastAddress = u"10.1.2.255"_s;
        search.setScope({SearchScope::Kind::Address, rig.settings.broadcastAddress});
        searchOnce();

        QStringList seen;
        for (qsizetype i = 0; i < ring.size(); ++i)
            seen << trafficCell(ring.at(i), TrafficColumn::Direction) + u' ' +
                        trafficCell(ring.at(i), TrafficColumn::Local) + u' ' +
                        trafficCell(ring.at(i), TrafficColumn::Remote) + u' ' + ring.at(i).meaning;
        // Only the first of equal lines is kept, in its place, so the comparison still checks the
        // order in which the frames first appeared.
        seen.removeDuplicates(); // the search asks four times
        QCOMPARE(seen, (QStringList{u"sent 10.1.2.3:61001 10.1.2.255:61000 search request"_s,
                                    u"sent 10.1.2.3:61001 255.255.255.255:61000 search request"_s,
                                    u"sent 10.2.0.1:61001 10.2.255.255:61000 search request"_s,
                                    u"sent 10.2.0.1:61001 255.255.255.255:61000 search request"_s,
                                    u"received 10.2.0.1:61001 10.2.0.7:61000 search reply "
                                    u"01-00-00-00-00-02"_s,
                                    u"sent 10.2.0.1:61001 255.255.255.255:61000 read config for "
                                    u"00-00-00-00-02"_s,
                                    u"sent 10.1.2.3:49152 10.1.2.255:61000 search request"_s}));
    }

    // Five frames go into a ring of three: frames 0 and 1 fall out, and index 0 then holds frame
    // 2, the oldest still kept. recorded() counts those dropped as well, 3 + 2 = 5.
    void ringDropsTheOldestAndCountsThem() {
        TrafficRing ring(3);
        for (int i = 0; i < 5; ++i)
            ring.record(traffic(Dir::Sent, Chan::Tcp, QByteArray(1, char(i))));
        QCOMPARE(ring.size(), 3);
        QCOMPARE(ring.dropped(), 2u);
        QCOMPARE(ring.recorded(), 5u);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ring.at(i).event.bytes, QByteArray(1, char(i + 2)));
        // Clearing also resets the dropped count, and the next frame is at index 0 again.
        ring.clear();
        QCOMPARE(ring.size(), 0);
        QCOMPARE(ring.dropped(), 0u);
        ring.record(traffic(Dir::Sent, Chan::Tcp, "x"));
        QCOMPARE(ring.at(0).event.bytes, QByteArray("x"));
    }

    // Bounded in bytes too: long chunks push out the oldest frames, which are
    // counted; a chunk is kept whole while it fits, cut to the bound when it
    // alone is larger.
    void ringDropsTheOldestToStayWithinItsBytes() {
        // Each entry is charged its bytes plus a fixed cost, so exactly ten frames of 1000 bytes
        // fit. Of the 25 recorded, 15 are dropped, and the oldest kept is the one filled with 'a'
        // + 15.
        constexpr qsizetype budget = 10 * (1000 + TrafficRing::kEntryCost);
        // The limit of 100 entries is well above what the test reaches, so only the byte budget
        // can cause a drop.
        TrafficRing ring(100, budget);
        for (int i = 0; i < 25; ++i)
            ring.record(traffic(Dir::Received, Chan::Tcp, QByteArray(1000, char('a' + i))));
        QCOMPARE(ring.size(), 10);
        QCOMPARE(ring.dropped(), 15u);
        QCOMPARE(ring.bytes(), budget);
        QCOMPARE(ring.at(0).event.bytes, QByteArray(1000, char('a' + 15)));
        ring.record(traffic(Dir::Received, Chan::Tcp, QByteArray(5000, 'z')));
        // The ring was full to the byte. Dropping four frames frees 4000 bytes and four entry
        // costs, too little for 5000 bytes and one cost as long as an entry costs less than about
        // 333; the fifth makes room. That leaves 10 - 5 + 1 = 6.
        QCOMPARE(ring.size(), 6); // five of the oldest made room
        QCOMPARE(ring.dropped(), 20u);
        QCOMPARE(ring.at(5).event.bytes.size(), 5000);
        // A chunk of twice the budget can't fit even alone: all others go, and it is cut to the
        // budget less its own entry cost.
        ring.record(traffic(Dir::Received, Chan::Tcp, QByteArray(budget * 2, 'y')));
        QCOMPARE(ring.size(), 1);
        QCOMPARE(ring.at(0).event.bytes, QByteArray(budget - TrafficRing::kEntryCost, 'y'));
        QVERIFY(ring.bytes() <= budget);
    }

    // A chunk read from a socket may sit in a buffer of many kilobytes; the
    // ring keeps only the frame's own bytes.
    void ringKeepsOnlyTheFramesBytes() {
        QByteArray chunk = QByteArray::fromHex("01FFFFFF");
        // Copies of a QByteArray share one buffer, so a plain assignment in the ring would hold
        // all 16384 bytes for a frame of four. The capacity check below fails if the bytes are not
        // copied out.
        chunk.reserve(16384);
        TrafficRing ring;
        ring.record(traffic(Dir::Received, Chan::Tcp, chunk));
        QCOMPARE(ring.at(0).event.bytes, chunk);
        QVERIFY(ring.at(0).event.bytes.capacity() < 64);
    }

    // The 16 password bytes are masked wherever the record starts, in a
    // record cut short too; frames too short to reach them keep every byte.
    void passwordIsMaskedWhereverTheRecordStarts_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("maskedFrom"); // -1: nothing masked
        QTest::newRow("record") << record(0) << 61;
        // The masked range starts at 61 plus two for each blank pair in front, hence 63 here and
        // 67 for three pairs. Pairs behind the record shift nothing.
        QTest::newRow("one blank pair first") << record(1) << 63;
        QTest::newRow("three blank pairs first") << record(3) << 67;
        QTest::newRow("blank pairs after the record too")
            << record(1) + QByteArray::fromHex("20002000") << 63;
        QTest::newRow("one byte short of a record") << record(0).left(254) << 61;
        // Seven password bytes, 63 to 69, made it into this frame and are masked. The next row
        // ends at 62, on the length byte, and so has none.
        QTest::newRow("cut within the password") << record(1).left(70) << 63;
        QTest::newRow("cut before the password") << record(1).left(63) << -1;
        QTest::newRow("a card frame") << QByteArray("\x02"
                                                    "12345678"
                                                    "\r\n\x03")
                                      << -1;
    }
    void passwordIsMaskedWhereverTheRecordStarts() {
        QFETCH(QByteArray, frame);
        QFETCH(int, maskedFrom);
        TrafficRing ring;
        ring.record(traffic(Dir::Received, Chan::Udp, frame));
        const QByteArray kept = ring.at(0).event.bytes;
        // Masking puts stars in place and never shortens a frame, so the length shown stays the
        // one that travelled.
        QCOMPARE(kept.size(), frame.size());
        QByteArray expected = frame;
        // The stars are cut to what the frame still has: a frame of 70 bytes masked from 63 gets 7
        // of them, not 16.
        if (maskedFrom >= 0)
            expected.replace(maskedFrom, 16, QByteArray(16, '*').left(frame.size() - maskedFrom));
        QCOMPARE(kept, expected);
    }

    // Over TCP the read request tells that a record follows: its password is
    // masked however the chunks cut it and whatever comes before it on the
    // connection; chunks no request awaits are kept whole.
    void passwordIsMaskedOverTcpHoweverTheChunksCome_data() {
        QTest::addColumn<QList<QByteArray>>("chunks"); // received after the request
        QTest::addColumn<int>("maskedFrom");           // in the joined chunks; -1: nothing
        const QByteArray card = QByteArray("\x02"
                                           "12345678"
                                           "\r\n\x03");
        const QByteArray r = record(0);
        QTest::newRow("whole") << QList{r} << 61;
        QTest::newRow("cut within the password") << QList{r.left(66), r.mid(66)} << 61;
        // The length byte and the first two password bytes each come in a chunk of their own, so
        // the ring has to keep its place in the record from one chunk to the next.
        QTest::newRow("cut before it, then byte by byte")
            << QList{r.left(60), r.mid(60, 1), r.mid(61, 1), r.mid(62, 1), r.mid(63)} << 61;
        // The offset is the sum of what comes first: a card of 12 bytes, two blank pairs of 4 and
        // the 61 within the record.
        QTest::newRow("after a card and blank pairs in one chunk")
            << QList{card + QByteArray::fromHex("20002000") + r} << 12 + 4 + 61;
        QTest::newRow("after a card cut in two and a blank pair cut in two")
            << QList{card.left(5), card.mid(5) + "\x20", "\x00" + r.left(100), r.mid(100)}
            << 12 + 2 + 61;
        QTest::newRow("a card after it in the same chunk") << QList{r + card} << 61;
        QTest::newRow("cut short, within the password") << QList{r.left(70)} << 61;
    }
    void passwordIsMaskedOverTcpHoweverTheChunksCome() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, maskedFrom);
        TrafficRing ring;
        // Recorded before the request, this one uses nothing up; the clear below takes it out of
        // the ring again, so it does not count in the joined bytes.
        ring.record(traffic(Dir::Received, Chan::Tcp, record(0))); // asked for by no request
        ring.record(traffic(Dir::Sent, Chan::Tcp, QByteArray::fromHex("0AFFFFFFFF")));
        ring.clear(); // the request is remembered all the same
        for (const QByteArray& chunk : chunks)
            ring.record(traffic(Dir::Received, Chan::Tcp, chunk));
        // The chunks are joined before comparing, so a row gives a single offset wherever its cuts
        // fall, and bytes lost or masked outside the password show up too.
        QByteArray kept, expected = chunks.join();
        for (qsizetype i = 0; i < ring.size(); ++i)
            kept += ring.at(i).event.bytes;
        if (maskedFrom >= 0)
            expected.replace(maskedFrom, 16,
                             QByteArray(16, '*').left(expected.size() - maskedFrom));
        QCOMPARE(kept, expected);

        // Once the record passed whole, a chunk of its size is no record;
        // what follows a record cut short is taken for its tail.
        ring.clear();
        ring.record(traffic(Dir::Received, Chan::Tcp, record(0)));
        // Only the row cut at 70 bytes is shorter than 256. Its record still lacks 7 password
        // bytes, so this chunk is read as their continuation and begins with stars. In the other
        // rows the request is used up and the first byte stays as it came.
        QCOMPARE(ring.at(0).event.bytes.startsWith('*'), expected.size() < 256);
    }

    // Two reads asked for before the first record came: both records are
    // masked; another connection's chunks are not taken for them.
    void everyRecordAskedForOverTcpIsMasked() {
        TrafficRing ring;
        const QByteArray request = QByteArray::fromHex("0AFFFFFFFF");
        ring.record(traffic(Dir::Sent, Chan::Tcp, request));
        ring.record(traffic(Dir::Sent, Chan::Tcp, request));
        TrafficEvent other = traffic(Dir::Received, Chan::Tcp, record(0));
        // The local port alone makes this another connection, so the two pending requests must not
        // be spent on it; its record is kept whole at index 2, behind the two requests.
        other.localPort = 40001;
        ring.record(other);
        // The first chunk has a whole record and the start of a second, which is led by a blank
        // pair; the next chunk brings the rest. Both requests are used up, one for each record.
        ring.record(traffic(Dir::Received, Chan::Tcp, record(0) + record(1).left(100)));
        ring.record(traffic(Dir::Received, Chan::Tcp, record(1).mid(100)));
        QCOMPARE(ring.at(2).event.bytes, record(0));
        const QByteArray kept = ring.at(3).event.bytes + ring.at(4).event.bytes;
        QVERIFY(!kept.contains(kPassword.left(4)));
        // count() also counts overlapping matches, so a run of 17 stars would count twice. A total
        // of 2 therefore means two runs of exactly 16.
        QCOMPARE(kept.count(QByteArray(16, '*')), 2);
        QCOMPARE(kept.size(), 256 + 258);
    }

    // Neither file holds a password byte; the text file holds every frame with
    // its columns, the note of dropped frames, and honours the filter.
    void filesHoldNoPasswordAndHonourTheFilter() {
        QTemporaryDir dir;
        // Room for three, with four recorded: the first frame falls out and gives the text file
        // its note of dropped frames.
        TrafficRing ring(3);
        ring.record(traffic(Dir::Sent, Chan::Udp, "dropped"));
        // The time ends in 123 ms so that the Time column can be checked in whatever time zone the
        // test runs.
        ring.record(traffic(Dir::Received, Chan::Udp, record(1), 1'700'000'000'123));
        TrafficEvent other = traffic(Dir::Sent, Chan::Tcp, QByteArray::fromHex("01FFFFFF"));
        other.remoteAddress = u"10.9.9.9"_s;
        ring.record(other);
        ring.record(traffic(Dir::Sent, Chan::Udp, QByteArray::fromHex("00")));
        QString error;
        const QString text = dir.filePath(u"log.txt"_s), capture = dir.filePath(u"log.pcapng"_s);
        QVERIFY(saveTrafficText(ring, {}, text, &error));
        QVERIFY(saveTrafficPcapng(ring, {}, capture, &error));
        for (const QString& path : {text, capture}) {
            const QByteArray bytes = fileBytes(path);
            // An unreadable or empty file would pass the searches for the password below, so it
            // has to be ruled out first.
            QVERIFY(!bytes.isEmpty());
            QVERIFY2(!bytes.contains(kPassword.left(8)) && !bytes.contains(kPassword.mid(8)),
                     qPrintable(path));
            QVERIFY(!bytes.toUpper().contains(kPassword.left(8).toHex().toUpper()));
        }
        const QStringList lines =
            QString::fromUtf8(fileBytes(text)).split(u'\n', Qt::SkipEmptyParts);
        // The heading, the note of dropped frames and the three frames kept.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], u"Time\tDirection\tProtocol\tLocal\tRemote\tLength\tBytes\tMeaning"_s);
        QCOMPARE(lines[1], u"(1 older frames dropped)"_s);
        const QStringList recordCells = lines[2].split(u'\t');
        QCOMPARE(recordCells.mid(1, 4), (QStringList{u"received"_s, u"UDP"_s, u"127.0.0.1:60001"_s,
                                                     u"127.0.0.2:60000"_s}));
        QVERIFY(recordCells[0].endsWith(u".123"_s));
        QCOMPARE(recordCells[5], u"258"_s);
        QVERIFY(recordCells[6].startsWith(u"20 00 00 00"_s));
        // The password length 10 hex, sixteen stars (2A) and the zero byte after them: the mask
        // covers the password and neither of its neighbours.
        QVERIFY(
            recordCells[6].contains(u"10 2A 2A 2A 2A 2A 2A 2A 2A 2A 2A 2A 2A 2A 2A 2A 2A 00"_s));
        QCOMPARE(recordCells[7], u"config record 00-90-A0-00-00-01 192.168.0.18"_s);

        QVERIFY(saveTrafficText(ring, u"10.9.9"_s, text, &error));
        const QStringList filtered =
            QString::fromUtf8(fileBytes(text)).split(u'\n', Qt::SkipEmptyParts);
        // The filter leaves one frame, matched by its remote address, but the heading and the note
        // of dropped frames remain. The file of the first save is replaced, not added to.
        QCOMPARE(filtered.size(), 3);
        QVERIFY(filtered[2].contains(u"10.9.9.9:50000\t4\t01 FF FF FF\tdevice ID request"_s));

        // Missing folders are not created; the save fails and says why in error.
        QVERIFY(!saveTrafficText(ring, {}, dir.filePath(u"no/such/folder/log.txt"_s), &error));
        QVERIFY(!error.isEmpty());
    }

    // The packet library opens the capture: raw IPv4, each frame on its
    // addresses and ports with its bytes, checksums right, TCP sequence
    // numbers following each direction's bytes.
    void captureReadsBackWithItsAddressesPortsAndBytes() {
        QTemporaryDir dir;
        TrafficRing ring;
        // The last chunk is longer than an IPv4 packet can be (65,535 bytes with its headers), so
        // the file must split it.
        const QList<TrafficEvent> frames{
            traffic(Dir::Sent, Chan::Udp, QByteArray::fromHex("00")),
            traffic(Dir::Received, Chan::Udp, QByteArray::fromHex("000090A000000100")),
            traffic(Dir::Sent, Chan::Tcp, QByteArray::fromHex("01FFFFFF")),
            traffic(Dir::Received, Chan::Tcp, QByteArray::fromHex("00010AFF1005")),
            traffic(Dir::Received, Chan::Tcp,
                    QByteArray("\x02"
                               "12345678"
                               "\r\n\x03")),
            traffic(Dir::Sent, Chan::Tcp, QByteArray::fromHex("0001FFFF")),
            traffic(Dir::Received, Chan::Tcp, QByteArray(70'000, 'c'))};
        for (const TrafficEvent& e : frames)
            ring.record(e);
        QString error;
        const QString path = dir.filePath(u"log.pcapng"_s);
        QVERIFY2(saveTrafficPcapng(ring, {}, path, &error), qPrintable(error));
        int linkType = -1;
        const QList<Packet> packets = readCapture(path, &linkType);
        // readCapture() relies on this: it takes byte 0 of each packet for the start of the IPv4
        // header.
        QCOMPARE(linkType, DLT_RAW);
        QCOMPARE(packets.size(), frames.size() + 1); // the long chunk takes two segments

        const quint32 pc = 0x7F000001, module = 0x7F000002, broadcast = 0x7FFFFFFF;
        struct Expected {
            quint32 from, to;
            quint16 fromPort, toPort;
            quint32 sequence;
        };
        // Each direction counts its own bytes from 1. The PC sends 4, so its next is 5; the module
        // sends 6 and 12, giving 7 and 19, then a segment of 65,000, which puts the last at
        // 65,019. A 0 marks the UDP packets, which have no sequence number.
        const QList<Expected> expected{
            {pc, broadcast, 60001, 60000, 0}, {module, pc, 60000, 60001, 0},
            {pc, module, 40000, 50000, 1},    {module, pc, 50000, 40000, 1},
            {module, pc, 50000, 40000, 7},    {pc, module, 40000, 50000, 5},
            {module, pc, 50000, 40000, 19},   {module, pc, 50000, 40000, 65'019}};
        QByteArray longChunk;
        for (int i = 0; i < packets.size(); ++i) {
            const Packet& p = packets[i];
            const Expected& e = expected[i];
            QCOMPARE(p.from, e.from);
            QCOMPARE(p.to, e.to);
            QCOMPARE(p.fromPort, e.fromPort);
            QCOMPARE(p.toPort, e.toPort);
            QCOMPARE(onesSum(p.bytes.left(20)), quint16(0xFFFF));
            QCOMPARE(onesSum(pseudoHeaderAndSegment(p.bytes)), quint16(0xFFFF));
            // The first six packets match the frames one to one; the last two are both parts of
            // the long chunk and are joined for the check after the loop.
            if (i < 6)
                QCOMPARE(p.payload, frames[i].bytes);
            else
                longChunk += p.payload;
            if (e.sequence)
                QCOMPARE(p.sequence, e.sequence);
        }
        QCOMPARE(longChunk, frames.back().bytes);
    }
};

// No test needs a window, so the program runs on a QCoreApplication and needs no display. The moc
// file is included because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TrafficLogTest)
#include "traffic_log_test.moc"
