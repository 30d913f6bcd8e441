// The items a script writes: each value taken by name and checked as the
// window checks it, the frames a write of them sends, and the read-back
// compared with what was written.
#include "site/assign_check.h"
#include "site/codec_write_items.h"
#include "config/codec_verify.h"

#include <QTest>

using namespace rmt;

namespace {

QByteArray hex(const ByteFrame& frame) {
    return QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()))
        .toHex(' ')
        .toUpper();
}

ByteFrame frameOf(const QByteArray& hexText) {
    const QByteArray raw = QByteArray::fromHex(hexText);
    return ByteFrame(raw.begin(), raw.end());
}

using B = QByteArray;

const DeviceAddress kTarget{0x1B, 0x2C, 0x3D, 0x4E, 0x5F}; // of 0A-1B-2C-3D-4E-5F

// A record whose fields the read-back compares, the rest zero.
ConfigBlock record() {
    ConfigBlock block;
    block.workMode = 1;
    block.portNumber = 50000;
    block.localIp = {192, 168, 0, 20};
    block.remoteIp = {192, 168, 0, 88};
    block.gateway = {192, 168, 0, 1};
    block.subnetMask = {255, 255, 255, 0};
    block.dhcpFlag = 0;
    return block;
}

} // namespace

class CliWriteItemsTest : public QObject {
    Q_OBJECT
private slots:
    void takesValues_data();
    void takesValues();
    void refusesValues_data();
    void refusesValues();
    void framesFollowTheWriteSequence();
    void laterValueReplacesEarlier();
    void holdsOnlyTheValuesGiven();
    void longTextIsHeldWhole();
    void comparesReadBack_data();
    void comparesReadBack();
};

void CliWriteItemsTest::takesValues_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("ip") << B("ip") << B("192.168.0.18") << QByteArray("01 C0 A8 00 12");
    QTest::newRow("peer-ip") << B("peer-ip") << B("192.168.0.88") << QByteArray("02 C0 A8 00 58");
    QTest::newRow("gateway") << B("gateway") << B("192.168.0.1") << QByteArray("03 C0 A8 00 01");
    QTest::newRow("mask") << B("mask") << B("255.255.255.0") << QByteArray("07 FF FF FF 00");
    QTest::newRow("mode udp-client")
        << B("mode") << B("udp-client") << QByteArray("04 04 FF FF FF");
    QTest::newRow("mode udp-server")
        << B("mode") << B("udp-server") << QByteArray("04 02 FF FF FF");
    QTest::newRow("port") << B("port") << B("50000") << QByteArray("05 50 C3 FF FF");
    QTest::newRow("baud 1200") << B("baud-rate") << B("1200") << QByteArray("06 20 FF FF FF");
    QTest::newRow("baud 300 shares FC")
        << B("baud-rate") << B("300") << QByteArray("06 FC FF FF FF");
    QTest::newRow("keep-alive on") << B("keep-alive") << B("on") << QByteArray("11 01 FF FF FF");
    QTest::newRow("keep-alive off") << B("keep-alive") << B("off") << QByteArray("11 00 FF FF FF");
    QTest::newRow("id") << B("id") << B("01-0a-FF-7-0")
                        << QByteArray("12 01 0A FF 07 00 FF FF FF FF FF FF FF FF FF FF FF");
}

// A value the window takes encodes as the window encodes it; Save follows.
void CliWriteItemsTest::takesValues() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, payload);
    ItemSet set;
    QVERIFY(!setNamedValue(set, name.toStdString(), value.toStdString()));
    const auto frames = writeFrames(set, std::nullopt);
    QCOMPARE(frames.size(), std::size_t(2));
    QCOMPARE(hex(frames.front().bytes), payload);
    QCOMPARE(hex(frames.back().bytes), QByteArray("FF FF FF FF FF"));
}

void CliWriteItemsTest::refusesValues_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("shown"); // the text the fault quotes
    QTest::addColumn<QByteArray>("accepts");
    QTest::newRow("three parts") << B("ip") << B("192.168.0") << B("Local IP") << B("192.168.0")
                                 << B("four numbers");
    QTest::newRow("leading zeros") << B("ip") << B("192.168.000.018") << B("Local IP")
                                   << B("192.168.000.018") << B("without leading zeros");
    QTest::newRow("part above 255") << B("gateway") << B("192.168.0.256") << B("Gateway part 4")
                                    << B("256") << B("a number from 0 to 255");
    QTest::newRow("part not a number") << B("mask") << B("255.x.255.0") << B("Subnet part 2")
                                       << B("x") << B("a number from 0 to 255");
    QTest::newRow("port too big") << B("port") << B("65536") << B("Port") << B("65536")
                                  << B("1 to 65535");
    QTest::newRow("port empty, as the window")
        << B("port") << B("") << B("Port") << B("") << B("1 to 65535");
    QTest::newRow("mode") << B("mode") << B("http") << B("Mode") << B("http")
                          << B("tcp-server, tcp-client");
    QTest::newRow("baud") << B("baud-rate") << B("1201") << B("Baud rate") << B("1201")
                          << B("9600");
    QTest::newRow("keep-alive") << B("keep-alive") << B("yes") << B("Keep-alive") << B("yes")
                                << B("on or off");
    QTest::newRow("id four bytes")
        << B("id") << B("01-02-03-04") << B("ID CONFIG") << B("01-02-03-04") << B("five");
    QTest::newRow("id byte above FF")
        << B("id") << B("01-02-100-04-05") << B("ID CONFIG byte 3") << B("100") << B("00 to FF");
    QTest::newRow("assign") << B("assign") << B("auto") << B("Static IP or DHCP") << B("auto")
                            << B("static or dhcp");
    QTest::newRow("unknown item") << B("pppoe") << B("on") << B("Item") << B("pppoe")
                                  << B("ip, peer-ip");
}

// A refused value names the field and what it takes, and leaves the set as it was.
void CliWriteItemsTest::refusesValues() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, shown);
    QFETCH(QByteArray, accepts);
    ItemSet set;
    QVERIFY(!setNamedValue(set, "port", "4001"));
    const auto fault = setNamedValue(set, name.toStdString(), value.toStdString());
    QVERIFY(fault);
    QCOMPARE(QByteArray::fromStdString(fault->field), field);
    QVERIFY2(QByteArray::fromStdString(fault->accepts).contains(accepts), fault->accepts.c_str());
    QCOMPARE(QByteArray::fromStdString(fault->text), shown);
    QCOMPARE(set.items(), std::vector<ConfigItem>{ConfigItem::Port});
    QCOMPARE(set.inputs().port, std::string("4001"));
    QVERIFY(!set.dhcp());
}

// Only the items given go out, in the order of the window's write sequence,
// then Save; over UDP each is addressed to the module, over TCP bare.
void CliWriteItemsTest::framesFollowTheWriteSequence() {
    ItemSet set;
    for (const auto& [name, value] : {std::pair{"mask", "255.255.0.0"}, std::pair{"port", "4001"},
                                      std::pair{"id", "FF-FF-FF-FF-FF"},
                                      std::pair{"ip", "10.0.0.5"}, std::pair{"assign", "dhcp"}})
        QVERIFY(!setNamedValue(set, name, value));
    QCOMPARE(set.dhcp(), std::optional<bool>(true));

    const auto udp = writeFrames(set, kTarget);
    std::vector<ConfigItem> order;
    for (const auto& frame : udp)
        order.push_back(frame.item);
    QCOMPARE(order, (std::vector{ConfigItem::IdConfig, ConfigItem::LocalIp, ConfigItem::Port,
                                 ConfigItem::SubnetMask, ConfigItem::Save}));
    QCOMPARE(hex(udp[1].bytes), QByteArray("01 1B 2C 3D 4E 5F 01 0A 00 00 05"));
    QCOMPARE(udp[0].bytes.size(), std::size_t(23));
    QCOMPARE(hex(udp[4].bytes), QByteArray("01 1B 2C 3D 4E 5F FF FF FF FF FF"));

    const auto tcp = writeFrames(set, std::nullopt);
    QCOMPARE(tcp.size(), udp.size());
    QCOMPARE(hex(tcp[2].bytes), QByteArray("05 A1 0F FF FF"));
}

void CliWriteItemsTest::laterValueReplacesEarlier() {
    ItemSet set;
    QVERIFY(!setNamedValue(set, "port", "1"));
    QVERIFY(!setNamedValue(set, "port", "50000"));
    QCOMPARE(set.items().size(), std::size_t(1));
    QCOMPARE(writeFrames(set, std::nullopt).front().bytes, frameOf("0550C3FFFF"));
}

// A module's set is its values' texts and the assign choice, not the
// window's form: a file of many modules holds a few bytes a value. The form
// made from it holds those values and is otherwise an empty form's.
void CliWriteItemsTest::holdsOnlyTheValuesGiven() {
    static_assert(sizeof(ItemSet) <= sizeof(std::vector<ItemValue>) + sizeof(void*));
    ItemSet set;
    for (const auto& [name, value] : {std::pair{"port", "1"}, std::pair{"mode", "udp-server"},
                                      std::pair{"ip", "10.0.0.5"}, std::pair{"port", "50000"}})
        QVERIFY(!setNamedValue(set, name, value));
    std::vector<std::pair<ConfigItem, std::string>> values;
    for (const ItemValue& value : set.values())
        values.emplace_back(value.item, value.text);
    QCOMPARE(values,
             (std::vector<std::pair<ConfigItem, std::string>>{{ConfigItem::Port, "50000"},
                                                              {ConfigItem::WorkMode, "udp-server"},
                                                              {ConfigItem::LocalIp, "10.0.0.5"}}));
    ConfigInputs form;
    form.port = "50000";
    form.workMode = 3; // the window's entry of UDP server
    form.localIp = {"10", "0", "0", "5"};
    QVERIFY(set.inputs() == form);
}

// What a write of the items is verified by: the payloads it sends against
// the record read back, and the assign choice against its DHCP state.
// A value's text of more than 127 bytes (leading zeros) is held whole, and
// so are the values after it and a later value that replaces it.
void CliWriteItemsTest::longTextIsHeldWhole() {
    const std::string port = std::string(200, '0') + "50000";
    ItemSet set;
    QVERIFY(!setNamedValue(set, "port", port));
    QVERIFY(!setNamedValue(set, "ip", "10.0.0.5"));
    QVERIFY(!setNamedValue(set, "assign", "static"));
    std::vector<std::pair<ConfigItem, std::string>> values;
    for (const ItemValue& value : set.values())
        values.emplace_back(value.item, value.text);
    QCOMPARE(values, (std::vector<std::pair<ConfigItem, std::string>>{
                         {ConfigItem::Port, port}, {ConfigItem::LocalIp, "10.0.0.5"}}));
    QVERIFY(!setNamedValue(set, "port", "4001"));
    QCOMPARE(set.inputs().port, std::string("4001"));
    QCOMPARE(set.inputs().localIp, (std::array<std::string, 4>{"10", "0", "0", "5"}));
    QCOMPARE(set.dhcp(), std::optional<bool>(false));
}

void CliWriteItemsTest::comparesReadBack_data() {
    QTest::addColumn<QByteArrayList>("given"); // name=value
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("all match") << QByteArrayList{"ip=192.168.0.20",      "port=50000",
                                                 "mode=tcp-client",      "mask=255.255.255.0",
                                                 "peer-ip=192.168.0.88", "gateway=192.168.0.1",
                                                 "assign=static"}
                               << QByteArray();
    QTest::newRow("not in the record")
        << QByteArrayList{"keep-alive=off", "baud-rate=9600", "id=01-02-03-04-05"} << QByteArray();
    QTest::newRow("port saved differently")
        << QByteArrayList{"port=50001", "ip=192.168.0.20"} << B("Port: written 50001, read 50000");
    QTest::newRow("mode and dhcp")
        << QByteArrayList{"mode=udp-client", "assign=dhcp"}
        << B("Mode: written UDP client, read TCP client; assign: written dhcp, read static");
}

void CliWriteItemsTest::comparesReadBack() {
    QFETCH(QByteArrayList, given);
    QFETCH(QByteArray, reason);
    ItemSet set;
    for (const QByteArray& item : given) {
        const auto parts = item.split('=');
        QVERIFY(!setNamedValue(set, parts[0].toStdString(), parts[1].toStdString()));
    }
    std::vector<ConfigPayload> written;
    for (const OutgoingFrame& frame : writeFrames(set, std::nullopt))
        written.push_back(frame.bytes);
    std::string found;
    for (const ReadBackDifference& difference : compareReadBack(written, record()))
        found += (found.empty() ? "" : "; ") + describeDifference(difference);
    if (const std::string assign = assignMismatch(set, record()); !assign.empty())
        found += (found.empty() ? "" : "; ") + assign;
    QCOMPARE(QByteArray::fromStdString(found), reason);
}

QTEST_APPLESS_MAIN(CliWriteItemsTest)
#include "cli_write_items_test.moc"
