// The configuration codecs against the module's byte examples: item payloads,
// addressed frames, acknowledgements, reply trimming and refused inputs.
#include "config/codec.h"
#include "window_defaults.h"

#include <QTest>

using namespace rmt;
using namespace Qt::StringLiterals;

namespace {

// The window's defaults.
ConfigInputs defaults() {
    return test::windowDefaultInputs();
}

// "IP3" -> the third Local IP part, "port", "mode", "baud", "keepAlive", "ID2", ...
void set(ConfigInputs& in, const QString& field, const QString& value) {
    const std::string text = value.toStdString();
    const auto part = [&field](int prefix) { return std::size_t(field.mid(prefix).toInt() - 1); };
    if (field.isEmpty())
        return;
    if (field == u"port")
        in.port = text;
    else if (field == u"mode")
        in.workMode = value.toInt();
    else if (field == u"baud")
        in.baudRate = value.toInt();
    else if (field == u"keepAlive")
        in.keepAlive = value == u"on";
    else if (field.startsWith(u"FIP"))
        in.peerIp[part(3)] = text;
    else if (field.startsWith(u"IP"))
        in.localIp[part(2)] = text;
    else if (field.startsWith(u"SM"))
        in.subnetMask[part(2)] = text;
    else if (field.startsWith(u"GW"))
        in.gateway[part(2)] = text;
    else if (field.startsWith(u"ID"))
        in.id[part(2)] = text;
    else
        qFatal("unknown field %s", qPrintable(field));
}

QByteArray bytes(const ByteFrame& frame) {
    return QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
}

ByteFrame frameOf(const QByteArray& hex) {
    const QByteArray raw = QByteArray::fromHex(hex);
    return ByteFrame(raw.begin(), raw.end());
}

const DeviceAddress kTarget{0x1B, 0x2C, 0x3D, 0x4E, 0x5F}; // of 0A-1B-2C-3D-4E-5F

} // namespace

class ConfigCodecTest : public QObject {
    Q_OBJECT
private slots:
    void encodesItems_data();
    void encodesItems();
    void refusesInputs_data();
    void refusesInputs();
    void addressesByMac_data();
    void addressesByMac();
    void matchesAcknowledgements_data();
    void matchesAcknowledgements();
    void trimsReplies_data();
    void trimsReplies();
    void namesTheWorkModeAcknowledged_data();
    void namesTheWorkModeAcknowledged();
};

void ConfigCodecTest::encodesItems_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("frame"); // the UDP frame to 0A-1B-2C-3D-4E-5F, where it matters

    const int localIp = int(ConfigItem::LocalIp), port = int(ConfigItem::Port);
    const int mode = int(ConfigItem::WorkMode), baud = int(ConfigItem::BaudRate);
    const int keep = int(ConfigItem::KeepAlive), id = int(ConfigItem::IdConfig);
    QTest::newRow("local ip, 11-byte frame") << localIp << u""_s << u""_s << "01C0A80012"_ba
                                             << "011B2C3D4E5F01C0A80012"_ba;
    QTest::newRow("subnet mask") << int(ConfigItem::SubnetMask) << u""_s << u""_s << "07FFFFFF00"_ba
                                 << ""_ba;
    QTest::newRow("gateway") << int(ConfigItem::Gateway) << u""_s << u""_s << "03C0A80001"_ba
                             << ""_ba;
    QTest::newRow("peer ip") << int(ConfigItem::PeerIp) << u""_s << u""_s << "02C0A80058"_ba
                             << ""_ba;
    QTest::newRow("12.5 rounds to 12") << localIp << u"IP4"_s << u"12.5"_s << "01C0A8000C"_ba
                                       << ""_ba;
    QTest::newRow("13.5 rounds to 14") << localIp << u"IP4"_s << u"13.5"_s << "01C0A8000E"_ba
                                       << ""_ba;
    QTest::newRow("255.4 rounds to 255, blanks around")
        << localIp << u"IP1"_s << u" 255.4 "_s << "01FFA80012"_ba
        << ""_ba;
    QTest::newRow("port 50000, low byte first") << port << u""_s << u""_s << "0550C3FFFF"_ba
                                                << ""_ba;
    QTest::newRow("port 1") << port << u"port"_s << u"1"_s << "050100FFFF"_ba
                            << ""_ba;
    QTest::newRow("port, blanks and leading zeros around")
        << port << u"port"_s << u" \t08080 "_s << "05901FFFFF"_ba
        << ""_ba;
    QTest::newRow("port 65535") << port << u"port"_s << u"65535"_s << "05FFFFFFFF"_ba
                                << ""_ba;
    QTest::newRow("TCP Serve") << mode << u"mode"_s << u"0"_s << "0400FFFFFF"_ba
                               << ""_ba;
    QTest::newRow("TCP Client") << mode << u"mode"_s << u"1"_s << "0401FFFFFF"_ba
                                << ""_ba;
    QTest::newRow("UDP Client") << mode << u"mode"_s << u"2"_s << "0404FFFFFF"_ba
                                << ""_ba;
    QTest::newRow("UDP Serve") << mode << u"mode"_s << u"3"_s << "0402FFFFFF"_ba
                               << ""_ba;
    QTest::newRow("no mode selected") << mode << u"mode"_s << u"-1"_s << "0400FFFFFF"_ba
                                      << ""_ba;
    QTest::newRow("1200") << baud << u""_s << u""_s << "0620FFFFFF"_ba
                          << ""_ba;
    QTest::newRow("300") << baud << u"baud"_s << u"0"_s << "06FCFFFFFF"_ba
                         << ""_ba;
    QTest::newRow("115200 as 300") << baud << u"baud"_s << u"11"_s << "06FCFFFFFF"_ba
                                   << ""_ba;
    QTest::newRow("9600") << baud << u"baud"_s << u"5"_s << "06D0FFFFFF"_ba
                          << ""_ba;
    QTest::newRow("230400") << baud << u"baud"_s << u"12"_s << "06FEFFFFFF"_ba
                            << ""_ba;
    QTest::newRow("no rate selected") << baud << u"baud"_s << u"-1"_s << "06FCFFFFFF"_ba
                                      << ""_ba;
    QTest::newRow("keep alive on") << keep << u""_s << u""_s << "1101FFFFFF"_ba
                                   << ""_ba;
    QTest::newRow("keep alive off") << keep << u"keepAlive"_s << u"off"_s << "1100FFFFFF"_ba
                                    << ""_ba;
    QTest::newRow("pppoe always off") << int(ConfigItem::Pppoe) << u""_s << u""_s << "0C00FFFFFF"_ba
                                      << ""_ba;
    QTest::newRow("ID CONFIG FF, 23-byte frame")
        << id << u""_s << u""_s << "12FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"_ba
        << "011B2C3D4E5F12FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"_ba;
    QTest::newRow("ID lower case")
        << id << u"ID1"_s << u"ff"_s << "12FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"_ba
        << ""_ba;
    QTest::newRow("ID one digit") << id << u"ID2"_s << u"7"_s
                                  << "12FF07FFFFFFFFFFFFFFFFFFFFFFFFFFFF"_ba
                                  << ""_ba;
    QTest::newRow("ID mixed case") << id << u"ID3"_s << u"aB"_s
                                   << "12FFFFABFFFFFFFFFFFFFFFFFFFFFFFFFF"_ba
                                   << ""_ba;
    QTest::newRow("ID 0, blanks around") << id << u"ID5"_s << u" 0 "_s
                                         << "12FFFFFFFF00FFFFFFFFFFFFFFFFFFFFFF"_ba
                                         << ""_ba;
    QTest::newRow("read config") << int(ConfigItem::ReadConfig) << u""_s << u""_s << "0AFFFFFFFF"_ba
                                 << "011B2C3D4E5F0AFFFFFFFF"_ba;
    QTest::newRow("save") << int(ConfigItem::Save) << u""_s << u""_s << "FFFFFFFFFF"_ba
                          << "011B2C3D4E5FFFFFFFFFFF"_ba;
}

void ConfigCodecTest::encodesItems() {
    QFETCH(int, item);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, frame);
    ConfigInputs in = defaults();
    set(in, field, value);

    const ItemEncoding encoded = encodeConfigItem(ConfigItem(item), in);
    QVERIFY(!encoded.fault);
    QCOMPARE(bytes(encoded.payload).toHex().toUpper(), payload);
    if (!frame.isEmpty())
        QCOMPARE(bytes(wrapAddressedFrame(encoded.payload, kTarget)).toHex().toUpper(), frame);
}

void ConfigCodecTest::refusesInputs_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("withId");
    QTest::addColumn<QString>("message"); // empty: the sequence reads no faulty input

    const QString part = u"\" is not accepted; it takes a number from 0 to 255."_s;
    QTest::newRow("not a number") << u"IP3"_s << u"abc"_s << false
                                  << u"Local IP part 3: \"abc"_s + part;
    QTest::newRow("empty part") << u"GW2"_s << u""_s << false << u"Gateway part 2: \""_s + part;
    QTest::newRow("above 255") << u"SM1"_s << u"256"_s << false << u"Subnet part 1: \"256"_s + part;
    QTest::newRow("rounds to 256")
        << u"SM4"_s << u"255.5"_s << false << u"Subnet part 4: \"255.5"_s + part;
    QTest::newRow("negative") << u"FIP1"_s << u"-1"_s << false << u"Peer IP part 1: \"-1"_s + part;
    QTest::newRow("two points") << u"IP1"_s << u"1.2.3"_s << false
                                << u"Local IP part 1: \"1.2.3"_s + part;
    const QString port = u"\" is not accepted; it takes a number from 1 to 65535."_s;
    QTest::newRow("port above two bytes") << u"port"_s << u"65536"_s << false
                                          << u"Port: \"65536"_s + port;
    QTest::newRow("negative port") << u"port"_s << u"-5"_s << false << u"Port: \"-5"_s + port;
    QTest::newRow("port 0") << u"port"_s << u"0"_s << false << u"Port: \"0"_s + port;
    QTest::newRow("port empty") << u"port"_s << u""_s << false << u"Port: \""_s + port;
    QTest::newRow("port without digits") << u"port"_s << u"http"_s << false
                                         << u"Port: \"http"_s + port;
    QTest::newRow("port, not its leading number")
        << u"port"_s << u" 8080/tcp"_s << false << u"Port: \" 8080/tcp"_s + port;

    const QString hex = u"\" is not accepted; it takes a hexadecimal value from 00 to FF."_s;
    const std::pair<const char*, QString> ids[] = {
        {"ID1", u""_s}, {"ID1", u"GG"_s}, {"ID3", u"1G"_s}, {"ID2", u"100"_s},
        {"ID4", u"0Ax"_s}, {"ID5", u"zz"_s}, {"ID2", u"F F"_s}, {"ID1", u"0x1"_s}};
    for (const auto& [field, text] : ids)
        QTest::addRow("%s \"%s\"", field, qPrintable(text))
            << QString::fromLatin1(field) << text << true
            << u"ID CONFIG byte "_s + QLatin1Char(field[2]) + u": \""_s + text + hex;
    QTest::newRow("ID above FF, ID CONFIG not chosen") << u"ID2"_s << u"100"_s << false << u""_s;
}

void ConfigCodecTest::refusesInputs() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, withId);
    QFETCH(QString, message);
    ConfigInputs in = defaults();
    set(in, field, value);

    const auto fault = checkSequenceInputs(in, withId);
    QCOMPARE(fault ? QString::fromStdString(describeFault(*fault)) : QString(), message);
    if (fault) {
        QCOMPARE(fault->text, value.toStdString());
        QVERIFY(!checkSequenceInputs(defaults(), withId));
    }
}

void ConfigCodecTest::addressesByMac_data() {
    QTest::addColumn<QString>("macText");
    QTest::addColumn<QByteArray>("address"); // empty: cannot be addressed
    QTest::newRow("MacText") << u"0A-1B-2C-3D-4E-5F"_s << "1B2C3D4E5F"_ba;
    QTest::newRow("every digit") << u"01-23-45-67-89-AB"_s << "23456789AB"_ba;
    QTest::newRow("lower case") << u"0a-1b-2c-3d-4e-5f"_s << ""_ba;
    QTest::newRow("five groups") << u"0A-1B-2C-3D-4E"_s << ""_ba;
    QTest::newRow("colons") << u"0A:1B:2C:3D:4E:5F"_s << ""_ba;
    QTest::newRow("not hex") << u"0A-1B-2C-3D-4E-5G"_s << ""_ba;
    QTest::newRow("one too many") << u"0A-1B-2C-3D-4E-5F0"_s << ""_ba;
    QTest::newRow("empty") << u""_s << ""_ba;
}

void ConfigCodecTest::addressesByMac() {
    QFETCH(QString, macText);
    QFETCH(QByteArray, address);
    const auto found = deviceAddressOf(macText.toStdString());
    QCOMPARE(found.has_value(), !address.isEmpty());
    if (found)
        QCOMPARE(bytes(ByteFrame(found->begin(), found->end())).toHex().toUpper(), address);
}

void ConfigCodecTest::matchesAcknowledgements_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<bool>("refused");
    QTest::newRow("04 01 for WorkMode") << "0401"_ba << 0x04 << true << false;
    QTest::newRow("later bytes ignored") << "04019988"_ba << 0x04 << true << false;
    QTest::newRow("04 00") << "0400"_ba << 0x04 << false << true;
    QTest::newRow("05 01 for WorkMode") << "0501"_ba << 0x04 << false << false;
    QTest::newRow("05 00 for WorkMode") << "0500"_ba << 0x04 << false << false;
    QTest::newRow("04 02") << "0402"_ba << 0x04 << false << false;
    QTest::newRow("one byte") << "04"_ba << 0x04 << false << false;
    QTest::newRow("FF 01 for Save") << "FF01"_ba << 0xFF << true << false;
    QTest::newRow("FF 00 for Save") << "FF00"_ba << 0xFF << false << true;
}

void ConfigCodecTest::matchesAcknowledgements() {
    QFETCH(QByteArray, reply);
    QFETCH(int, command);
    QFETCH(bool, acknowledged);
    QFETCH(bool, refused);
    QCOMPARE(matchAcknowledgement(frameOf(reply), std::uint8_t(command)), acknowledged);
    QCOMPARE(matchRefusal(frameOf(reply), std::uint8_t(command)), refused);
}

void ConfigCodecTest::trimsReplies_data() {
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("nothing to trim") << "0401"_ba
                                     << "0401"_ba;
    QTest::newRow("leading pairs") << "200020000401"_ba
                                   << "0401"_ba;
    QTest::newRow("trailing pair") << "04012000"_ba
                                   << "0401"_ba;
    QTest::newRow("inner pair kept") << "20000401200005012000"_ba
                                     << "040120000501"_ba;
    QTest::newRow("odd byte dropped") << "040107"_ba
                                      << "0401"_ba;
    QTest::newRow("pair, then odd byte") << "0401200020"_ba
                                         << "0401"_ba;
    QTest::newRow("pairs only at even offsets") << "0420000100"_ba
                                                << "04200001"_ba;
    QTest::newRow("00 20 is no blank") << "00200401"_ba
                                       << "00200401"_ba;
    QTest::newRow("all blank") << "20002000"_ba
                               << ""_ba;
}

void ConfigCodecTest::trimsReplies() {
    QFETCH(QByteArray, received);
    QFETCH(QByteArray, reply);
    QCOMPARE(bytes(trimReply(frameOf(received))).toHex(), reply.toLower());
}

void ConfigCodecTest::namesTheWorkModeAcknowledged_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::newRow("TCP Serve") << 0 << u"TCP Server"_s;
    QTest::newRow("TCP Client") << 1 << u"TCP Client"_s;
    QTest::newRow("UDP Client") << 2 << u"UDP client"_s;
    QTest::newRow("UDP Serve") << 3 << u"UDP serve"_s;
    QTest::newRow("none selected") << -1 << u"TCP Server"_s;
}

void ConfigCodecTest::namesTheWorkModeAcknowledged() {
    QFETCH(int, entry);
    QFETCH(QString, text);
    ConfigInputs in = defaults();
    in.workMode = entry;
    QCOMPARE(QString::fromStdString(acknowledgementText(ConfigItem::WorkMode, in)), text);
}

QTEST_APPLESS_MAIN(ConfigCodecTest)
#include "config_codec_test.moc"
