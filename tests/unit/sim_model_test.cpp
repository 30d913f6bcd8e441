// The module model: its answer to every kind of request, the state it keeps,
// the splitting of reader bytes and the faults it can be told to show.
#include "model/config_record.h"
#include "model/fault_syntax.h"
#include "model/junk.h"
#include "model/module.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QTest>

using namespace rmt;
using namespace rmt::sim;
using namespace Qt::StringLiterals;

namespace {

// Turns hex digits into the frame type of the model. fromHex skips characters that are not hex
// digits, so a typing slip in a test shortens the frame instead of failing here.
ByteFrame hex(const char* text) {
    const QByteArray bytes = QByteArray::fromHex(text);
    return ByteFrame(bytes.begin(), bytes.end());
}

// The Qt type gives comparisons readable output and the hex conversion used throughout the tests.
QByteArray toQt(const ByteFrame& frame) {
    return QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
}

// The module of the byte examples: MAC 0A-1B-2C-3D-4E-5F, so its frames carry
// the address 1B 2C 3D 4E 5F.
ModuleIdentity exampleIdentity() {
    // Each part shows up in some expected answer: the MAC in the discovery reply, the device ID
    // behind a 00 in 00 01 0A FF 10 05, the IP at offset 40 of the record.
    ModuleIdentity identity;
    identity.mac = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
    identity.deviceId = {0x01, 0x0A, 0xFF, 0x10, 0x05};
    identity.ip = {192, 168, 0, 18};
    return identity;
}

// Hex text of the lead byte 01 and the five address bytes. The first MAC byte, 0A, is not part of
// it; only the discovery reply carries that one, at its end.
const char* const kAddressed = "011B2C3D4E5F";

// Joins the digits before decoding them, so a payload starts with the item code: "0550C3FFFF"
// becomes 01 1B 2C 3D 4E 5F 05 50 C3 FF FF.
ByteFrame addressed(const char* payload) {
    return hex((QByteArray(kAddressed) + payload).constData());
}

// The bar closes each answer, so two answers can't be taken for one longer one, and an empty
// result means that there was none.
QByteArray answersOf(const std::vector<Answer>& answers) {
    QByteArray all;
    for (const Answer& a : answers)
        all += toQt(a.bytes) + '|';
    return all;
}

// "0500@0 0501@300": each answer in hex with its delay.
QByteArray timedAnswersOf(const std::vector<Answer>& answers) {
    // "@" is no hex digit, so bytes and delay stay apart; the delay is in milliseconds, counted
    // from the request.
    QByteArrayList all;
    for (const Answer& a : answers)
        all.append(toQt(a.bytes).toHex().toUpper() + '@' + QByteArray::number(a.delayMs));
    return all.join(' ');
}

} // namespace

// Lets Fault and lists of it travel as columns of a data table. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(rmt::sim::Fault)
Q_DECLARE_METATYPE(QList<rmt::sim::Fault>)

class SimModelTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the private slots in this order and calls a slot ending in _data first, to fill
    // the table of its namesake. The tests that need a module build their own, so they share no
    // state.
    void answersEachRequest_data();
    void answersEachRequest();
    void keepsPendingUntilSaved();
    void recordCarriesEveryField();
    void splitsReaderBytes_data();
    void splitsReaderBytes();
    void boundsWhatWaitsOnAReaderConnection();
    void switchesAndReadsRelays();
    void buildsCardFrames();
    void logsFramesBothWays();
    void faults_data();
    void faults();
    void closesAfterRequests();
    void pushesACardAfterAnAnswer();
    void garbageIsSeeded();
    void savesOtherValuesThanSent();
    void parsesFaults_data();
    void parsesFaults();
    void configStandsForTheDialogue();
    void dropsUdpDatagrams_data();
    void dropsUdpDatagrams();
    void dropsAreSeeded();
    void restartLosesPendingItemsAndGoesSilent();
    void restartBeginsOnceTheAnswerIsOut();
    void refusesThenAcknowledges_data();
    void refusesThenAcknowledges();
    void junkMixesStrayFrames();
    void straysAreRepliesOfStrayMacs();
};

void SimModelTest::answersEachRequest_data() {
    QTest::addColumn<bool>("overTcp");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer"); // empty: no answer

    // Takes request bytes and hex of the answer; an empty string stands for silence, since the
    // model never has an empty answer expected of it here.
    auto row = [](const char* name, bool tcp, ByteFrame request, const char* answer) {
        QTest::newRow(name) << tcp << toQt(request) << QByteArray::fromHex(answer);
    };
    // The reply is 00 00, then MAC bytes 2 to 6, then the first one: 0A-1B-2C-3D-4E-5F arrives as
    // 1B 2C 3D 4E 5F 0A.
    row("discovery", false, hex("00"), "00001B2C3D4E5F0A");
    // Discovery is a single 00; a second byte makes it something else, which is met with silence.
    row("discovery of two bytes", false, hex("0000"), "");
    // An item is its code and four value bytes, and the acknowledgement repeats the code with 01
    // behind it.
    row("local ip", false, addressed("01C0A80012"), "0101");
    row("peer ip", false, addressed("02C0A80058"), "0201");
    row("gateway", false, addressed("03C0A80001"), "0301");
    row("work mode", false, addressed("0404FFFFFF"), "0401");
    // The port goes low byte first: 50 C3 is 0xC350, 50000. FF fills up the unused value bytes.
    row("port", false, addressed("0550C3FFFF"), "0501");
    row("baud rate", false, addressed("0620FFFFFF"), "0601");
    row("subnet mask", false, addressed("07FFFFFF00"), "0701");
    row("pppoe", false, addressed("0C00FFFFFF"), "0C01");
    row("keep alive", false, addressed("1101FFFFFF"), "1101");
    // The one item with sixteen value bytes instead of four. Further down, the same code with only
    // four gets no answer.
    row("id config", false, addressed("12FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"), "1201");
    row("save", false, addressed("FFFFFFFFFF"), "FF01");
    // Differs in the last address byte, 60 for 5F. A datagram for another module must stay
    // unanswered, as several modules may hear it.
    row("frame for another module", false, hex("011B2C3D4E6001C0A80012"), "");
    row("frame without the leading 01", false, hex("021B2C3D4E5F01C0A80012"), "");
    row("id config cut short", false, addressed("12FFFFFFFF"), "");
    row("unknown item", false, addressed("09FFFFFFFF"), "");
    row("device id", true, hex("01FFFFFF"), "00010AFF1005");
    row("buzzer", true, hex("0001FFFF"), "");
    // On the reader connection the items come without lead byte and address, since the connection
    // already belongs to one module.
    row("bare port item", true, hex("0550C3FFFF"), "0501");
    row("bare save", true, hex("FFFFFFFFFF"), "FF01");
    // Between the marks 55 AA and AA 55 stand target, action and value: 02 00 01 opens the relay
    // with index 2, the third.
    row("relay 3 open", true, hex("55AA020001AA55"), "0101");
    row("all relays closed", true, hex("55AAFF0000AA55"), "0101");
    row("relay read", true, hex("55AAFF01FFAA55"), "0000");
    // A malformed relay frame of full length is answered with the refusal 01 00, unlike a
    // malformed datagram, which gets silence.
    row("relay frame with a wrong end mark", true, hex("55AA020001AA56"), "0100");
    row("relay frame with a wrong start mark", true, hex("55AB020001AA55"), "0100");
    row("relay target 08", true, hex("55AA080001AA55"), "0100");
    row("relay action 02", true, hex("55AA020201AA55"), "0100");
    row("relay set value 02", true, hex("55AA020002AA55"), "0100");
    // Reading takes the value FF, as in the "relay read" row; any other combination here is
    // refused.
    row("relay read value 00", true, hex("55AAFF0100AA55"), "0100");
}

void SimModelTest::answersEachRequest() {
    QFETCH(bool, overTcp);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    Module module(exampleIdentity());
    const ByteFrame bytes(request.begin(), request.end());
    // The same bytes can mean different things on the two channels, so the row names the entry
    // point.
    const auto answers = overTcp ? module.onReaderBytes(bytes) : module.onDatagram(bytes);
    if (answer.isEmpty()) {
        QVERIFY2(answers.empty(), answersOf(answers).toHex(' ').constData());
        return;
    }
    QCOMPARE(answers.size(), 1u);
    QCOMPARE(toQt(answers[0].bytes).toHex(' '), answer.toHex(' '));
    QCOMPARE(answers[0].delayMs, 0);
}

void SimModelTest::keepsPendingUntilSaved() {
    Module module(exampleIdentity());
    // A copy taken before the first item, so that the later comparison shows the stored settings
    // unchanged.
    const ModuleConfig before = module.storedConfig();
    module.onDatagram(addressed("010A000005"));
    module.onDatagram(addressed("0404FFFFFF"));
    // 10 27 is 0x2710 low byte first, port 10000.
    module.onDatagram(addressed("051027FFFF"));
    // Sixteen value bytes go in, but the pending ID keeps the first five, 11 to 55.
    module.onReaderBytes(hex("12112233445566778899AABBCCDDEEFF00"));

    QCOMPARE(module.storedConfig(), before);
    QCOMPARE(module.pendingConfig().localIp, (Ipv4{10, 0, 0, 5}));
    QCOMPARE(module.pendingConfig().workMode, 4);
    QCOMPARE(module.pendingConfig().port, 10000);
    QCOMPARE(module.pendingConfig().idBytes, (DeviceId{0x11, 0x22, 0x33, 0x44, 0x55}));
    // The reader still tells the saved ID, and a read shows the saved record.
    QCOMPARE(toQt(module.onReaderBytes(hex("01FFFFFF")).at(0).bytes).toHex(), QByteArray("00010aff1005"));
    // Reading the configuration returns the stored record, not the pending one. A client that
    // reads before saving sees the old values.
    QCOMPARE(module.onDatagram(addressed("0AFFFFFFFF")).at(0).bytes, configRecord(before, module.identity()));

    module.onDatagram(addressed("FFFFFFFFFF"));
    // Save copies the pending settings over as a whole; from here on the record and the reader's
    // device ID show the new values.
    QCOMPARE(module.storedConfig(), module.pendingConfig());
    const ByteFrame record = module.onDatagram(addressed("0AFFFFFFFF")).at(0).bytes;
    QCOMPARE(record[0], 4);            // stored as received
    QCOMPARE(record[8], 0x10);         // 10000, low byte first
    QCOMPARE(record[9], 0x27);
    // Offset 40 starts the local IP, here 10.0.0.5.
    QCOMPARE(record[40], 10);
    QCOMPARE(toQt(module.onReaderBytes(hex("01FFFFFF")).at(0).bytes).toHex(), QByteArray("001122334455"));
}

void SimModelTest::recordCarriesEveryField() {
    // The example module: MAC 00-90-01-0A-FF-10 on 192.168.0.18, defaults otherwise.
    ModuleIdentity identity = exampleIdentity();
    identity.mac = {0x00, 0x90, 0x01, 0x0A, 0xFF, 0x10};
    Module module(identity);
    // The request is addressed with MAC bytes 2 to 6, 90 01 0A FF 10; the two literals are joined
    // by the compiler.
    const auto answers = module.onDatagram(hex("0190010AFF10" "0AFFFFFFFF"));
    QCOMPARE(answers.size(), 1u);
    // Not const, because the second half of the test puts a new record in its place.
    ByteFrame record = answers[0].bytes;
    QCOMPARE(record.size(), kConfigRecordSize);
    // Holds the record by reference, so after the reassignment below the same helper reads the new
    // bytes.
    auto at = [&](std::size_t offset, std::size_t size) {
        return toQt(ByteFrame(record.begin() + offset, record.begin() + offset + size)).toHex(' ');
    };
    QCOMPARE(at(0, 1), QByteArray("00"));
    QCOMPARE(at(8, 2), QByteArray("50 c3"));
    QCOMPARE(at(40, 4), QByteArray("c0 a8 00 12"));
    QCOMPARE(at(44, 4), QByteArray("c0 a8 00 58"));
    QCOMPARE(at(48, 4), QByteArray("c0 a8 00 01"));
    QCOMPARE(at(52, 4), QByteArray("ff ff ff 00"));
    // Only the last four MAC bytes are in the record. A client can't tell from it two modules that
    // differ in the first two.
    QCOMPARE(at(56, 4), QByteArray("01 0a ff 10"));
    QCOMPARE(at(60, 1), QByteArray("00"));
    QCOMPARE(at(78, 1), QByteArray("00"));
    QCOMPARE(at(252, 1), QByteArray("00"));
    QCOMPARE(at(254, 1), QByteArray("00"));

    // Changes a copy and sets it back as a whole; the record is then built directly, without a
    // request.
    ModuleConfig config = module.storedConfig();
    config.userName = "admin";
    config.password = "0123456789abcdefXYZ"; // only 16 bytes fit
    config.dhcp = 1;
    config.pppoe = 1;
    module.setConfig(config);
    record = configRecord(module.storedConfig(), module.identity());
    // A length byte, then the text: 05 and the five letters of "admin".
    QCOMPARE(at(78, 6), QByteArray("05 61 64 6d 69 6e"));
    QCOMPARE(record[60], 16);
    // Nineteen characters are cut to sixteen, with the length byte telling 16 and not 19. The
    // explicit length 17 includes the closing zero at offset 77, right before the user name's
    // length byte at 78.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&record[61]), 17), QByteArray("0123456789abcdef\0", 17));
    QCOMPARE(record[252], 1);
    QCOMPARE(record[254], 1);
}

void SimModelTest::splitsReaderBytes_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QByteArray>("answers"); // each answer followed by "|"

    // Takes the chunks by value because it decodes them in place.
    auto row = [](const char* name, QList<QByteArray> chunks, QByteArray answers) {
        for (auto& c : chunks)
            c = QByteArray::fromHex(c);
        QTest::newRow(name) << chunks << answers;
    };
    const QByteArray id = QByteArray::fromHex("00010AFF1005") + '|';
    const QByteArray ack = QByteArray::fromHex("0101") + '|';
    row("two requests in one chunk", {"01FFFFFF55AA000001AA55"}, id + ack);
    // The first two chunks must yield nothing; the answer comes with the last byte of the request.
    row("a request split in three", {"01", "FFFF", "FF"}, id);
    row("a relay frame split", {"55AA00", "0001AA55"}, ack);
    // Bytes that start no request are skipped until one does, so 7E 7E 33 cost nothing but
    // themselves.
    row("garbage before a request", {"7E7E3301FFFFFF"}, id);
    // The buzzer request has no answer, yet its four bytes must be consumed whole, or the request
    // behind it would be misread.
    row("a buzzer between two requests", {"01FFFFFF0001FFFF01FFFFFF"}, id + id);
    // 00 01 could be the start of a buzzer request until 7E follows. It is then given up, and the
    // complete request behind it is still found.
    row("a half request, then garbage", {"0001", "7E01FFFFFF"}, id);
    // Both requests begin with 01. FF FF FF behind it makes the four-byte device-ID request, other
    // bytes the five-byte address item.
    row("a local address item is no device-id request", {"01C0A80012"}, QByteArray::fromHex("0101") + '|');
}

void SimModelTest::splitsReaderBytes() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QByteArray, answers);
    Module module(exampleIdentity());
    QByteArray seen;
    // One module takes all chunks, because the start of a request has to wait in it for the rest.
    for (const QByteArray& chunk : chunks)
        seen += answersOf(module.onReaderBytes(ByteFrame(chunk.begin(), chunk.end())));
    QCOMPARE(seen.toHex(' '), answers.toHex(' '));
}

void SimModelTest::boundsWhatWaitsOnAReaderConnection() {
    ReaderStream stream;
    // Bytes that can't start a request must not pile up: after 100000 of them just the unfinished
    // tail may remain.
    ByteFrame flood(100000, 0x7E);
    for (std::uint8_t b : {0x01, 0xFF, 0xFF, 0xFF, 0x12, 0x00})
        flood.push_back(b);
    const auto requests = stream.take(flood);
    QCOMPARE(requests.size(), 1u);
    QCOMPARE(requests[0].kind, Request::DeviceId);
    // What waits is 12 00, the code and first value byte of an ID item.
    QCOMPARE(stream.waiting(), 2u); // the start of an ID item
    // Fifteen more bytes complete the item, 1 + 16 = 17 in all, and leave nothing waiting.
    QVERIFY(stream.take(ByteFrame(15, 0x00)).size() == 1);
    QCOMPARE(stream.waiting(), 0u);
}

void SimModelTest::switchesAndReadsRelays() {
    Module module(exampleIdentity());
    // For frames that are answered: at(0) throws when there is no answer.
    auto send = [&](const char* frame) { return toQt(module.onReaderBytes(hex(frame)).at(0).bytes).toHex(' '); };
    send("55AA000001AA55");
    send("55AA020001AA55");
    send("55AA050001AA55");
    // Targets 00, 02 and 05 are bits 0, 2 and 5, so 01 + 04 + 20 gives 25 hex. The mask comes
    // first, then a zero byte.
    QCOMPARE(send("55AAFF01FFAA55"), QByteArray("25 00"));
    send("55AA020000AA55");
    // Closing target 02 takes bit 2 away, 25 - 04 = 21 hex; the other relays keep their state.
    QCOMPARE(module.relayMask(), 0x21);
    send("55AAFF0001AA55");
    QCOMPARE(module.relayMask(), 0xFF);
    send("55AA070000AA55");
    // After all were opened, closing target 07 clears bit 7: FF becomes 7F.
    QCOMPARE(send("55AAFF01FFAA55"), QByteArray("7f 00"));
    send("55AA07000FAA55"); // not well formed: nothing changes
    QCOMPARE(module.relayMask(), 0x7F);
    send("55AAFF0000AA55");
    QCOMPARE(module.relayMask(), 0x00);
}

void SimModelTest::buildsCardFrames() {
    // 02, the digits as ASCII, then 0D 0A 03. Eight digits make 12 bytes and ten make 14.
    QCOMPARE(toQt(Module::cardFrame("12345678")).toHex(' '), QByteArray("02 31 32 33 34 35 36 37 38 0d 0a 03"));
    QCOMPARE(Module::cardFrame("1234567890").size(), 14u);
    QCOMPARE(Module::cardFrame("1234567890").back(), 0x03);
    // Nine digits are not a card number, although eight and ten are; cardFrame throws then instead
    // of building a frame of odd length.
    QVERIFY(!Module::isCardNumber("123456789"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Module::cardFrame("123456789"));
}

void SimModelTest::logsFramesBothWays() {
    Module module(exampleIdentity());
    module.onDatagram(hex("00"));
    module.onDatagram(hex("011B2C3D4E6001C0A80012")); // for another module: received, not answered
    module.onReaderBytes(hex("0001FFFF"));
    module.pushCard("12345678");
    const auto& log = module.log();
    // Discovery and its answer make two entries, the frame for another module one, the buzzer one
    // and the card one.
    QCOMPARE(log.size(), 5u);
    using D = LogEntry::Direction;
    using C = LogEntry::Channel;
    QCOMPARE(log[0].direction, D::Received);
    QCOMPARE(log[1].direction, D::Sent);
    QCOMPARE(log[1].bytes, hex("00001B2C3D4E5F0A"));
    QCOMPARE(log[2].channel, C::Udp);
    QCOMPARE(log[3].channel, C::Tcp);
    QCOMPARE(log[4].direction, D::Sent);
    QCOMPARE(log[4].bytes, Module::cardFrame("12345678"));
    // The sequence numbers start at 1, one above the index.
    for (std::size_t i = 0; i < log.size(); ++i)
        QCOMPARE(log[i].sequence, i + 1);
    // As the buzzer gets no answer, this count and the log are where a test can see that it
    // arrived.
    QCOMPARE(module.buzzerCount(), 1);
}

void SimModelTest::faults_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("overTcp");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer"); // hex; "-" no answer
    QTest::addColumn<int>("delayMs");

    // The answer stays hex text here, unlike in answersEachRequest_data, because "-" and "garbage"
    // are markers and not bytes.
    auto row = [](const char* name, Fault fault, bool tcp, ByteFrame request, const char* answer, int delay = 0) {
        QTest::newRow(name) << fault << tcp << toQt(request) << QByteArray(answer) << delay;
    };
    using K = FaultKind;
    using R = Request;
    row("no answer to discovery", {K::NoAnswer, R::Discovery}, false, hex("00"), "-");
    // A fault set for one request must leave the others alone; several rows below pair a fault
    // with a request it does not name.
    row("no answer to discovery, the device id is answered", {K::NoAnswer, R::Discovery}, true, hex("01FFFFFF"), "00010AFF1005");
    row("no answer to any request", {K::NoAnswer, R::Any}, true, hex("01FFFFFF"), "-");
    row("no answer to local ip, a port item is answered", {K::NoAnswer, R::LocalIp}, false, addressed("0550C3FFFF"), "0501");
    // A wrong acknowledgement keeps the code and turns the 01 behind it into 00: 04 01 becomes 04
    // 00, and a relay's 01 01 becomes 01 00.
    row("wrong ack of a work mode item", {K::WrongAck, R::WorkMode}, false, addressed("0402FFFFFF"), "0400");
    row("wrong ack of save", {K::WrongAck, R::Any}, false, addressed("FFFFFFFFFF"), "FF00");
    row("wrong ack of a relay set", {K::WrongAck, R::RelaySet}, true, hex("55AA000001AA55"), "0100");
    // The device-ID answer is data and not an acknowledgement, so this fault passes it by even
    // when set for any request.
    row("wrong ack leaves the device id alone", {K::WrongAck, R::Any}, true, hex("01FFFFFF"), "00010AFF1005");
    row("late device id", {K::LateAnswer, R::DeviceId, 300}, true, hex("01FFFFFF"), "00010AFF1005", 300);
    row("late device id, relay on time", {K::LateAnswer, R::DeviceId, 300}, true, hex("55AAFF01FFAA55"), "0000");
    row("late relay read", {K::LateAnswer, R::RelayRead, 2500}, true, hex("55AAFF01FFAA55"), "0000", 2500);
    // The amount is the size of the record in bytes, four here in place of the full record.
    row("short record", {K::RecordSize, R::ReadConfig, 4}, false, addressed("0AFFFFFFFF"), "00000000");
    // The amount is the number of bytes. Their values are not fixed by the row, so faults() checks
    // the length.
    row("garbage for discovery", {K::Garbage, R::Discovery, 3}, false, hex("00"), "garbage");
}

void SimModelTest::faults() {
    QFETCH(Fault, fault);
    QFETCH(bool, overTcp);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    QFETCH(int, delayMs);
    Module module(exampleIdentity());
    module.faults().set(fault);
    const ByteFrame bytes(request.begin(), request.end());
    const auto answers = overTcp ? module.onReaderBytes(bytes) : module.onDatagram(bytes);
    // Must come before the size check, which would fail on an empty list.
    if (answer == "-") {
        QVERIFY2(answers.empty(), answersOf(answers).toHex(' ').constData());
        return;
    }
    QCOMPARE(answers.size(), 1u);
    if (answer == "garbage") {
        QCOMPARE(answers[0].bytes.size(), std::size_t(fault.amount));
        QVERIFY(answers[0].bytes != hex("00001B2C3D4E5F0A"));
    } else {
        QCOMPARE(toQt(answers[0].bytes).toHex(' '), QByteArray::fromHex(answer).toHex(' '));
    }
    QCOMPARE(answers[0].delayMs, delayMs);
}

void SimModelTest::closesAfterRequests() {
    Module module(exampleIdentity());
    // The amount is the number of requests after which the connection is to close, here the second
    // one.
    module.faults().set({FaultKind::CloseAfter, Request::Any, 2});
    ReaderSession session;
    QCOMPARE(module.onReaderBytes(session, hex("01FFFFFF")).size(), 1u);
    QVERIFY(!session.closing());
    // The second request is answered, the third in the same chunk is not taken in.
    const auto answers = module.onReaderBytes(session, hex("55AA000001AA5555AA010001AA55"));
    // The chunk holds two relay frames, but the limit is reached with the first: one answer.
    QCOMPARE(answersOf(answers), QByteArray::fromHex("0101") + '|');
    QVERIFY(session.closing());
    // Bit 1 is missing, so the frame for the second relay was not merely left unanswered, it was
    // not carried out.
    QCOMPARE(module.relayMask(), 0x01);
    QVERIFY(module.onReaderBytes(session, hex("01FFFFFF")).empty());

    // Counted per connection, and only the requests the fault names.
    module.faults().set({FaultKind::CloseAfter, Request::RelaySet, 1});
    // Removes the entry for any request and leaves the one for relay-set just made, on which the
    // closing check below depends.
    module.faults().clear(FaultKind::CloseAfter);
    ReaderSession other;
    // Three requests go by without closing, as none is a relay command; counting also starts anew
    // with each session.
    module.onReaderBytes(other, hex("01FFFFFF01FFFFFF0001FFFF"));
    QVERIFY(!other.closing());
    module.onReaderBytes(other, hex("55AA000000AA55"));
    QVERIFY(other.closing());

    // A save taken in under no-answer still stores the pending settings.
    module.faults().set({FaultKind::NoAnswer, Request::Save});
    module.onReaderBytes(hex("0404FFFFFF"));
    // No-answer suppresses the reply, not the effect: the work mode set just before is stored.
    QVERIFY(module.onReaderBytes(hex("FFFFFFFFFF")).empty());
    QCOMPARE(module.storedConfig().workMode, 4);
}

// A card frame right behind the answer: in its chunk, or apart after a
// while; never behind a request that gets no answer (the buzzer's).
void SimModelTest::pushesACardAfterAnAnswer() {
    // Without a card having been pushed before, the first number is 20000001, and each further
    // card counts one up.
    const QByteArray card = QByteArray::fromHex("02") + "20000001" + QByteArray::fromHex("0D0A03");
    Module module(exampleIdentity());
    // Amount 0 puts the card into the same chunk: one answer whose bytes are 01 01 and the card
    // frame.
    module.faults().set({FaultKind::CardAfter, Request::RelaySet, 0});
    const auto together = module.onReaderBytes(hex("55AA000001AA55"));
    QCOMPARE(together.size(), 1u);
    QCOMPARE(toQt(together[0].bytes), QByteArray::fromHex("0101") + card);

    // With an amount the card becomes an answer of its own. The entry for relay-set stays, but the
    // request below is a relay read, so the one for any applies.
    module.faults().set({FaultKind::CardAfter, Request::Any, 65});
    module.faults().set({FaultKind::LateAnswer, Request::Any, 10});
    const auto apart = module.onReaderBytes(hex("55AAFF01FFAA55"));
    QCOMPARE(apart.size(), 2u);
    // The read answers 01 00 because the first relay was opened above; it comes 10 ms late.
    QCOMPARE(apart[0], (Answer{{0x01, 0x00}, 10}));
    QCOMPARE(toQt(apart[1].bytes).mid(1, 8), QByteArray("20000002"));
    // The card's 65 ms count from the late answer and not from the request: 10 + 65.
    QCOMPARE(apart[1].delayMs, 75);
    QVERIFY(module.onReaderBytes(hex("0001FFFF")).empty());
}

void SimModelTest::garbageIsSeeded() {
    Module a(exampleIdentity());
    Module b(exampleIdentity());
    // One different MAC byte is enough to give the module another random sequence.
    ModuleIdentity otherIdentity = exampleIdentity();
    otherIdentity.mac[5] = 0x60;
    Module c(otherIdentity);
    for (Module* m : {&a, &b, &c}) {
        m->faults().set({FaultKind::Garbage, Request::Any, 16});
        m->faults().set({FaultKind::RefuseTcp});
    }
    // Two modules of the same MAC must produce the same garbage, so that a run can be repeated
    // exactly.
    const ByteFrame first = a.onDatagram(hex("00")).at(0).bytes;
    QCOMPARE(b.onDatagram(hex("00")).at(0).bytes, first);
    QVERIFY(c.onDatagram(hex("00")).at(0).bytes != first);
    QVERIFY(a.onDatagram(hex("00")).at(0).bytes != first); // the sequence goes on
    // Refusing connections is a flag to be asked for; the datagrams above were answered
    // regardless.
    QVERIFY(a.faults().tcpRefused());
    a.faults().clearAll();
    QVERIFY(!a.faults().tcpRefused());
}

// Acknowledged as usual, but saved one higher in the item's last value byte.
void SimModelTest::savesOtherValuesThanSent() {
    Module module(exampleIdentity());
    module.faults().set({FaultKind::SavesOther, Request::Port});
    module.faults().set({FaultKind::SavesOther, Request::LocalIp});
    // The acknowledgement is the normal one, so a client finds the difference only by reading the
    // settings back.
    QCOMPARE(answersOf(module.onDatagram(addressed("0550C3FFFF"))), QByteArray::fromHex("0501") + "|");
    QCOMPARE(answersOf(module.onDatagram(addressed("01C0A80012"))), QByteArray::fromHex("0101") + "|");
    module.onDatagram(addressed("03C0A80001"));
    module.onDatagram(addressed("FFFFFFFFFF"));
    // 50000 was sent and 50001 is stored; for the address, 18 becomes 19. The gateway, set without
    // a fault, is stored as sent.
    QCOMPARE(module.storedConfig().port, std::uint16_t(50001));
    QCOMPARE(module.storedConfig().localIp, (Ipv4{192, 168, 0, 19}));
    QCOMPARE(module.storedConfig().gateway, (Ipv4{192, 168, 0, 1}));
}

void SimModelTest::parsesFaults_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("module");

    // The text serves as row name too. The form is kind, "=" amount, ":" request, "@" module;
    // without the last part the module is 0.
    auto ok = [](const char* text, FaultKind kind, Request request, int amount, int module) {
        QTest::newRow(text) << QString::fromLatin1(text) << true << int(kind) << int(request) << amount << module;
    };
    // The zeros only fill the remaining columns, which parsesFaults doesn't fetch for a refused
    // text.
    auto bad = [](const char* text) { QTest::newRow(text) << QString::fromLatin1(text) << false << 0 << 0 << 0 << 0; };
    ok("no-answer:read-config@2", FaultKind::NoAnswer, Request::ReadConfig, 0, 2);
    ok("no-answer", FaultKind::NoAnswer, Request::Any, 0, 0);
    ok("late=300:discovery", FaultKind::LateAnswer, Request::Discovery, 300, 0);
    // The items also go by reader-module-cli's names.
    ok("no-answer:ip", FaultKind::NoAnswer, Request::LocalIp, 0, 0);
    ok("wrong-ack:mode@2", FaultKind::WrongAck, Request::WorkMode, 0, 2);
    ok("saves-other:mask", FaultKind::SavesOther, Request::SubnetMask, 0, 0);
    ok("no-answer:id", FaultKind::NoAnswer, Request::IdConfig, 0, 0);
    // With no request named, record-size stands for read-config, not for any. Restart likewise
    // falls back to save, see "restart=1600" below.
    ok("record-size=100@3", FaultKind::RecordSize, Request::ReadConfig, 100, 3);
    ok("garbage=8:device-id", FaultKind::Garbage, Request::DeviceId, 8, 0);
    ok("close-after=3", FaultKind::CloseAfter, Request::Any, 3, 0);
    ok("wrong-ack:relay-set", FaultKind::WrongAck, Request::RelaySet, 0, 0);
    ok("refuse-tcp@1", FaultKind::RefuseTcp, Request::Any, 0, 1);
    ok("saves-other:port@2", FaultKind::SavesOther, Request::Port, 0, 2);
    ok("card-after=65:relay-set", FaultKind::CardAfter, Request::RelaySet, 65, 0);
    ok("silent-tcp@2", FaultKind::SilentTcp, Request::Any, 0, 2);
    ok("card-after=19:config", FaultKind::CardAfter, Request::Config, 19, 0);
    ok("saves-other:config", FaultKind::SavesOther, Request::Config, 0, 0);
    ok("drop-in=30", FaultKind::DropIn, Request::Any, 30, 0);
    ok("drop-out=100:config@2", FaultKind::DropOut, Request::Config, 100, 2);
    // Rate 0 is allowed for the drops, whereas close-after, garbage, junk and strays refuse an
    // amount of 0.
    ok("drop-in=0:discovery", FaultKind::DropIn, Request::Discovery, 0, 0);
    ok("restart=1600", FaultKind::Restart, Request::Save, 1600, 0);
    ok("restart=1600:gateway@1", FaultKind::Restart, Request::Gateway, 1600, 1);
    // "any" can be spelled out, which restart needs, as leaving the request away means save.
    ok("restart=0:any", FaultKind::Restart, Request::Any, 0, 0);
    ok("refuse-then-ack=300", FaultKind::RefuseThenAck, Request::Any, 300, 0);
    ok("refuse-then-ack=300:save", FaultKind::RefuseThenAck, Request::Save, 300, 0);
    ok("junk=200", FaultKind::Junk, Request::Any, 200, 0);
    ok("strays=1000", FaultKind::Strays, Request::Any, 1000, 0);
    bad("");
    bad("silence");
    bad("no-answer:everything");
    // Module numbers start at 1, since 0 is how the result says that no module was named.
    bad("no-answer@0");
    bad("no-answer@x");
    // Kinds that need an amount refuse to go without one, and "no-answer=3" below shows the
    // reverse: an amount is refused where none is used.
    bad("late");
    bad("late=-5");
    bad("late=5ms");
    bad("no-answer=3");
    // A request the fault can't apply to is an error and not silently ignored: discovery is
    // answered with the MAC, not with an acknowledgement.
    bad("wrong-ack:discovery");
    bad("record-size=100:discovery");
    bad("refuse-tcp:device-id");
    bad("close-after=0");
    bad("card-after");
    bad("card-after=5:discovery");
    bad("silent-tcp:device-id");
    bad("garbage=0");
    // The request must be spelled out here, and it has to be an item or the group config; save
    // itself carries no value to change.
    bad("saves-other");
    bad("saves-other:save");
    bad("record-size=100:config");
    bad("drop-in");
    // The amount is a percentage, so 100 is the last value taken.
    bad("drop-in=101");
    // Device-ID and relay requests belong to the reader connection, and the drops concern
    // datagrams only.
    bad("drop-out=5:device-id");
    bad("drop-in=5:relay-set");
    bad("restart");
    bad("restart=600001");
    bad("refuse-then-ack=300:read-config");
    bad("refuse-then-ack=300:relay-set");
    bad("junk=0");
    bad("junk=1001");
    bad("junk=5:discovery");
    // Junk and strays take neither a request nor a module; both forms are refused.
    bad("junk=5@1");
    bad("strays");
    bad("strays=0");
    bad("strays=1001");
    bad("strays=5:discovery");
    bad("strays=5@1");
}

void SimModelTest::parsesFaults() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    std::string error;
    const auto setting = parseFault(text.toStdString(), error);
    QCOMPARE(setting.has_value(), valid);
    if (!valid) {
        // A refused text must come with a message, which the caller can show.
        QVERIFY(!error.empty());
        return;
    }
    // Fetched after the early return, since these columns hold meaningful values for valid rows
    // only.
    QFETCH(int, kind);
    QFETCH(int, request);
    QFETCH(int, amount);
    QFETCH(int, module);
    QCOMPARE(int(setting->fault.kind), kind);
    QCOMPARE(int(setting->fault.request), request);
    QCOMPARE(setting->fault.amount, amount);
    QCOMPARE(setting->module, module);
}

// The group config hits every item, save and read-config, and nothing else;
// a fault for the request itself comes first, then the group, then any.
void SimModelTest::configStandsForTheDialogue() {
    Module module(exampleIdentity());
    module.faults().set({FaultKind::CardAfter, Request::Config, 19});
    // One item, save and read-config: one request of each sort the group covers.
    for (const char* request : {"0550C3FFFF", "FFFFFFFFFF", "0AFFFFFFFF"}) {
        const auto answers = module.onReaderBytes(hex(request));
        QCOMPARE(answers.size(), 2u);
        // Compares seven of the eight digits, because the last one counts up with each pass, from
        // 20000001 to 20000003.
        QCOMPARE(toQt(answers[1].bytes).mid(1, 8).left(7), QByteArray("2000000"));
        QCOMPARE(answers[1].delayMs, 19);
    }
    QCOMPARE(answersOf(module.onReaderBytes(hex("01FFFFFF"))), QByteArray::fromHex("00010AFF1005") + '|');
    QCOMPARE(module.onReaderBytes(hex("55AA000001AA55")).size(), 1u);

    // Looks at the choice itself: port finds its own entry (3), save and read-config the group's
    // (2), and device ID and discovery, outside the group, the one for any (1).
    Faults faults;
    faults.set({FaultKind::LateAnswer, Request::Any, 1});
    faults.set({FaultKind::LateAnswer, Request::Config, 2});
    faults.set({FaultKind::LateAnswer, Request::Port, 3});
    QCOMPARE(faults.find(FaultKind::LateAnswer, Request::Port)->amount, 3);
    QCOMPARE(faults.find(FaultKind::LateAnswer, Request::Save)->amount, 2);
    QCOMPARE(faults.find(FaultKind::LateAnswer, Request::ReadConfig)->amount, 2);
    QCOMPARE(faults.find(FaultKind::LateAnswer, Request::DeviceId)->amount, 1);
    QCOMPARE(faults.find(FaultKind::LateAnswer, Request::Discovery)->amount, 1);
}

void SimModelTest::dropsUdpDatagrams_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("overTcp");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("taken"); // the port item reached the pending settings

    using K = FaultKind;
    using R = Request;
    auto row = [](const char* name, Fault fault, bool tcp, bool answered, bool taken) {
        QTest::newRow(name) << fault << tcp << answered << taken;
    };
    row("drop-in of every datagram: never heard", {K::DropIn, R::Any, 100}, false, false, false);
    // The two directions differ in effect. A datagram lost on the way in changes nothing; with the
    // answer lost on the way out the setting is pending, though the client sees silence in both
    // cases.
    row("drop-out of every datagram: taken, answer lost", {K::DropOut, R::Any, 100}, false, false, true);
    row("drop-in of config hits an item", {K::DropIn, R::Config, 100}, false, false, false);
    row("drop-in of discovery spares an item", {K::DropIn, R::Discovery, 100}, false, true, true);
    // Rates of 0 and 100 leave nothing to chance, so these rows have a fixed outcome.
    row("drop-out of 0 %", {K::DropOut, R::Any, 0}, false, true, true);
    row("drop-in spares the reader connection", {K::DropIn, R::Any, 100}, true, true, true);
    row("drop-out spares the reader connection", {K::DropOut, R::Any, 100}, true, true, true);
}

void SimModelTest::dropsUdpDatagrams() {
    QFETCH(Fault, fault);
    QFETCH(bool, overTcp);
    QFETCH(bool, answered);
    QFETCH(bool, taken);
    Module module(exampleIdentity());
    module.faults().set(fault);
    // The same port item, bare for the reader connection and behind the address for UDP.
    const auto answers = overTcp ? module.onReaderBytes(hex("051027FFFF")) : module.onDatagram(addressed("051027FFFF"));
    QCOMPARE(answersOf(answers), answered ? QByteArray::fromHex("0501") + '|' : QByteArray());
    // 50000 is the module's default port, so it shows that the item never arrived.
    QCOMPARE(module.pendingConfig().port, taken ? 10000 : 50000);
}

// Drawn from the module's seeded source: the same module loses the same
// datagrams in every run, another module others; about P in 100 go.
void SimModelTest::dropsAreSeeded() {
    ModuleIdentity otherIdentity = exampleIdentity();
    otherIdentity.mac[5] = 0x60;
    // Sends 1000 discoveries to a fresh module and notes x for an answer and "-" for none, so two
    // runs can be compared datagram by datagram.
    auto heard = [](const ModuleIdentity& identity, FaultKind kind) {
        Module module(identity);
        module.faults().set({kind, Request::Discovery, 30});
        QByteArray pattern;
        for (int i = 0; i < 1000; ++i)
            pattern += module.onDatagram(hex("00")).empty() ? '-' : 'x';
        return pattern;
    };
    for (FaultKind kind : {FaultKind::DropIn, FaultKind::DropOut}) {
        const QByteArray once = heard(exampleIdentity(), kind);
        QCOMPARE(heard(exampleIdentity(), kind), once);
        QVERIFY(heard(otherIdentity, kind) != once);
        // 300 of 1000 are expected at 30 percent. The standard deviation is about 14.5, so the
        // bounds lie nearly five of them away; with a fixed seed the count doesn't change between
        // runs either.
        const auto lost = once.count('-');
        QVERIFY2(lost > 230 && lost < 370, QByteArray::number(lost).constData());
    }
}

// The mid-write case: the gateway item is answered, then the module is gone
// for 1600 ms, and what it had not saved (the gateway too) is lost.
void SimModelTest::restartLosesPendingItemsAndGoesSilent() {
    Module module(exampleIdentity());
    module.faults().set({FaultKind::Restart, Request::Gateway, 1600});
    QList<Restart> restarts;
    // The handler writes into the local list, which is declared before the calls that may trigger
    // it.
    module.setRestartHandler([&](const Restart& r) { restarts.append(r); });
    const ModuleConfig stored = module.storedConfig();

    module.onDatagram(addressed("0550C3FFFF"), 1000);
    // A port item to be lost later. The fault names the gateway, so this one causes no restart.
    module.onDatagram(addressed("051027FFFF"), 1000);
    QCOMPARE(module.pendingConfig().port, 10000);
    QVERIFY(restarts.isEmpty());
    // The item that triggers the restart is still acknowledged, so a client has no hint that its
    // settings are about to go.
    QCOMPARE(answersOf(module.onDatagram(addressed("030A000001"), 1100)), QByteArray::fromHex("0301") + '|');
    // Begin and end in milliseconds: answered at 1100, back at 1100 + 1600 = 2700.
    QCOMPARE(restarts, (QList<Restart>{{1100, 2700}}));
    // The pending settings fall back to the stored ones, so the port sent before is lost along
    // with the gateway.
    QCOMPARE(module.pendingConfig(), stored);

    // The begin belongs to the silent time and the end does not: 2699 is still silent, 2700 is
    // answered.
    for (Millis t : {1100, 2000, 2699}) {
        QVERIFY(module.restarting(t));
        QVERIFY(module.onDatagram(hex("00"), t).empty());
        QVERIFY(module.onDatagram(addressed("0404FFFFFF"), t).empty());
        QVERIFY(module.onReaderBytes(hex("01FFFFFF"), t).empty());
    }
    QCOMPARE(module.pendingConfig().workMode, 0); // nothing was taken in meanwhile

    QVERIFY(!module.restarting(2700));
    QCOMPARE(module.onDatagram(hex("00"), 2700).size(), 1u);
    QCOMPARE(module.onDatagram(addressed("0AFFFFFFFF"), 2700).at(0).bytes, configRecord(stored, module.identity()));
    QCOMPARE(answersOf(module.onDatagram(addressed("0404FFFFFF"), 2800)), QByteArray::fromHex("0401") + '|');
    QCOMPARE(module.pendingConfig().workMode, 4);
    // The items sent after the restart must not set it off again.
    QCOMPARE(restarts.size(), 1);
}

// A save with a late answer: the module goes when the answer is out. The
// requests behind the save in its chunk are not taken in.
void SimModelTest::restartBeginsOnceTheAnswerIsOut() {
    std::string error;
    Module module(exampleIdentity());
    // The text names no request, so the parser fills in save. The result is used unchecked because
    // the text is a fixed, valid one.
    module.faults().set(parseFault("restart=1000", error)->fault);
    module.faults().set({FaultKind::LateAnswer, Request::Save, 300});
    QList<Restart> restarts;
    module.setRestartHandler([&](const Restart& r) { restarts.append(r); });

    module.onReaderBytes(hex("0402FFFFFF"), 0);
    // Three requests in one chunk: save, work mode 4 and device ID. Only the save is answered, 300
    // ms late.
    const auto answers = module.onReaderBytes(hex("FFFFFFFFFF" "0404FFFFFF" "01FFFFFF"), 500);
    QCOMPARE(timedAnswersOf(answers), QByteArray("FF01@300"));
    // The restart counts from the answer and not from the request: 500 + 300 = 800, and 1000 ms
    // later it ends.
    QCOMPARE(restarts, (QList<Restart>{{800, 1800}}));
    QCOMPARE(module.storedConfig().workMode, 2);
    // Work mode 2 was sent before the save; a 4 here would mean that the request behind it had
    // been taken in.
    QCOMPARE(module.pendingConfig().workMode, 2);
    // True already at 600, before the begin told to the handler: from the moment the save is taken
    // in, the module accepts nothing more.
    QVERIFY(module.restarting(600));
    QVERIFY(!module.restarting(1800));
    QCOMPARE(module.onReaderBytes(hex("01FFFFFF"), 1800).size(), 1u);
}

void SimModelTest::refusesThenAcknowledges_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<bool>("overTcp");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answers");

    using K = FaultKind;
    using R = Request;
    // Set for any request, so the rows also show which requests it leaves alone.
    const Fault refuse{K::RefuseThenAck, R::Any, 300};
    auto row = [](const char* name, QList<Fault> faults, bool tcp, ByteFrame request, const char* answers) {
        QTest::newRow(name) << faults << tcp << toQt(request) << QByteArray(answers);
    };
    row("an item over UDP", {refuse}, false, addressed("051027FFFF"), "0500@0 0501@300");
    row("save over TCP", {refuse}, true, hex("FFFFFFFFFF"), "FF00@0 FF01@300");
    // The late answer shifts the whole pair: 0 + 50 and 300 + 50.
    row("late: both later", {refuse, {K::LateAnswer, R::Any, 50}}, false, addressed("051027FFFF"), "0500@50 0501@350");
    row("wrong-ack: the second is a refusal too", {refuse, {K::WrongAck, R::Port}}, false, addressed("051027FFFF"),
        "0500@0 0500@300");
    // The card follows the second, good answer: 300 + 19 = 319. Its bytes are 02, "20000001" in
    // ASCII, 0D 0A 03.
    row("a card behind the acknowledgement", {refuse, {K::CardAfter, R::Port, 19}}, true, hex("051027FFFF"),
        "0500@0 0501@300 0232303030303030310D0A03@319");
    row("for one item only", {{K::RefuseThenAck, R::Gateway, 300}}, false, addressed("051027FFFF"), "0501@0");
    // A relay command gets its one normal answer even though the fault is set for any request.
    row("never a relay set", {refuse}, true, hex("55AA000001AA55"), "0101@0");
    row("never a record", {refuse}, false, addressed("0AFFFFFFFF"), "record");
    row("garbage is no acknowledgement", {refuse, {K::Garbage, R::Port, 3}}, false, addressed("051027FFFF"), "garbage");
}

void SimModelTest::refusesThenAcknowledges() {
    QFETCH(QList<Fault>, faults);
    QFETCH(bool, overTcp);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answers);
    Module module(exampleIdentity());
    // as_const keeps the loop from detaching the list, which QFETCH declares non-const.
    for (const Fault& fault : std::as_const(faults))
        module.faults().set(fault);
    const ByteFrame bytes(request.begin(), request.end());
    const auto seen = overTcp ? module.onReaderBytes(bytes) : module.onDatagram(bytes);
    // These two rows are judged by number and length: one answer, of full record size or of the
    // three garbage bytes asked for.
    if (answers == "record" || answers == "garbage") {
        QCOMPARE(seen.size(), 1u);
        QCOMPARE(seen[0].bytes.size(), answers == "record" ? kConfigRecordSize : 3u);
        return;
    }
    QCOMPARE(timedAnswersOf(seen), answers);
    // The item takes effect in spite of the first refusal, and even where both answers are
    // refusals.
    if (request.contains(QByteArray::fromHex("051027")))
        QCOMPARE(module.pendingConfig().port, 10000);
}

// Random bytes, acknowledgements and refusals, discovery replies and records,
// never of a served module's MAC (a record tells it by bytes 3 to 6 alone).
void SimModelTest::junkMixesStrayFrames() {
    const std::vector<Mac> served{{0x00, 0x90, 0xA0, 0x00, 0x00, 0x01}, {0x00, 0x90, 0xA0, 0x00, 0x00, 0x02}};
    // Two sources with the same served MACs and the same seed, drawn in step below, must stay
    // equal frame by frame.
    JunkSource junk(served, 7);
    JunkSource again(served, 7);
    QMap<QString, int> kinds;
    for (int i = 0; i < 2000; ++i) {
        const ByteFrame frame = junk.next();
        QCOMPARE(again.next(), frame);
        QVERIFY(!frame.empty() && frame.size() <= JunkSource::kLongestRandom);
        ByteFrame tail;
        // The kind is told by shape alone, as a client would have to do it: two bytes ending in 00
        // or 01 pass for an acknowledgement or a refusal.
        if (frame.size() == 2 && frame[1] <= 0x01) {
            ++kinds[u"acknowledgement"_s];
        } else if (frame.size() == 8 && frame[0] == 0x00 && frame[1] == 0x00) {
            ++kinds[u"discovery reply"_s];
            // The reply holds MAC bytes 2 to 6 from offset 2, so offsets 3 to 6 are MAC bytes 3 to
            // 6, the part a record has as well.
            tail.assign(frame.begin() + 3, frame.begin() + 7);
        } else if (frame.size() == kConfigRecordSize && frame[40] == 192 && frame[41] == 168) {
            ++kinds[u"record"_s];
            // In a record the same four bytes stand at offsets 56 to 59.
            tail.assign(frame.begin() + 56, frame.begin() + 60);
        } else {
            ++kinds[u"random"_s];
        }
        // For the other two kinds the tail is empty and differs from any MAC's four bytes.
        for (const Mac& mac : served)
            QVERIFY(tail != ByteFrame(mac.begin() + 2, mac.end()));
    }
    QCOMPARE(kinds.size(), 4);
    // An even split of 2000 frames would give 500 of each kind; 350 leaves room for chance but
    // catches a kind that hardly comes up.
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        QVERIFY2(it.value() > 350, qPrintable(it.key() + u" "_s + QString::number(it.value())));
}

// strays=RATE: every datagram 8 bytes, so the PC takes each for a discovery
// reply, of a MAC of its own and never a served module's.
void SimModelTest::straysAreRepliesOfStrayMacs() {
    const std::vector<Mac> served{{0x00, 0x90, 0xA0, 0x00, 0x00, 0x01}};
    // The Replies mix yields nothing but frames of discovery-reply length, where the default mix
    // above has four kinds.
    JunkSource strays(served, 7, JunkSource::Mix::Replies);
    JunkSource again(served, 7, JunkSource::Mix::Replies);
    QSet<QByteArray> macs;
    for (int i = 0; i < 2000; ++i) {
        const ByteFrame frame = strays.next();
        QCOMPARE(again.next(), frame);
        QCOMPARE(frame.size(), 8u);
        // Takes the six bytes as they stand in the reply, with the first MAC byte last. That order
        // does for telling MACs apart, and it puts MAC bytes 3 to 6 at offset 1.
        const QByteArray mac(reinterpret_cast<const char*>(frame.data()) + 2, 6);
        QVERIFY(mac.mid(1, 4) != QByteArray::fromHex("A0000001")); // the MAC's bytes 3 to 6
        macs.insert(mac);
    }
    // Allows a few repeats among 2000 draws, but not a source that cycles through a small set of
    // MACs.
    QVERIFY2(macs.size() > 1990, qPrintable(QString::number(macs.size())));
}

QTEST_APPLESS_MAIN(SimModelTest)
#include "sim_model_test.moc"
