// The configuration record a module reports and the lines that show it.
#include "config/codec_block.h"

#include <QTest>

using namespace rmt;
using namespace Qt::StringLiterals;

namespace {

// TCP server on 50000, 192.168.0.18, peer 192.168.0.88, gateway 192.168.0.1,
// mask 255.255.255.0, MAC 00-90-01-0A-FF-10, no name, no password, flags off.
ByteFrame exampleRecord() {
    ByteFrame r(kConfigBlockSize, 0x00);
    r[8] = 0x50;
    r[9] = 0xC3;
    const std::uint8_t quads[][4] = {{0xC0, 0xA8, 0x00, 0x12},
                                     {0xC0, 0xA8, 0x00, 0x58},
                                     {0xC0, 0xA8, 0x00, 0x01},
                                     {0xFF, 0xFF, 0xFF, 0x00},
                                     {0x01, 0x0A, 0xFF, 0x10}};
    for (std::size_t q = 0; q < 5; ++q)
        std::copy(std::begin(quads[q]), std::end(quads[q]), r.begin() + 40 + 4 * std::ptrdiff_t(q));
    return r;
}

void putText(ByteFrame& r, std::size_t lengthAt, std::uint8_t length, const QByteArray& text) {
    r[lengthAt] = length;
    std::copy(text.begin(), text.end(), r.begin() + std::ptrdiff_t(lengthAt) + 1);
}

const QString kAddressLines = u"LocalIP:192.168.0.18\r\nRemote IP:192.168.0.88\r\n"
                              u"Gateway:192.168.0.1\r\nSubnet:255.255.255.0\r\n"_s;
const QString kTailLines = u"MAC: 00-90-01-0A-FF-10\r\nDHCP Disable\r\nPPP0E Disable\r\n"_s;

} // namespace

class ConfigBlockTest : public QObject {
    Q_OBJECT
private slots:
    void showsRecord_data();
    void showsRecord();
    void neverShowsThePassword();
    void needsTheWholeRecord();
};

void ConfigBlockTest::showsRecord_data() {
    QTest::addColumn<ByteFrame>("record");
    QTest::addColumn<QString>("text");

    const ByteFrame example = exampleRecord();
    QTest::newRow("example: nine lines")
        << example
        << u"Operation Mode: TCP Server\r\nPort Number:50000\r\n"_s + kAddressLines + kTailLines;

    const std::pair<std::uint8_t, QString> modes[] = {
        {1, u"Operation Mode: TCP Clinet\r\nPort Number:50000\r\n"_s},
        {2, u"Operation Mode: UDP  Serve mode\r\nPort Number:50000\r\n"_s},
        {3, u"Operation Mode:HTTP mode\r\n"_s},
        {4, u"Operation Mode: UDP Client mode\r\nPort Number:50000\r\n"_s},
        {7, u""_s}};
    for (const auto& [mode, lines] : modes) {
        ByteFrame r = example;
        r[0] = mode;
        QTest::addRow("work mode %d", mode) << r << lines + kAddressLines + kTailLines;
    }

    ByteFrame name16 = example;
    putText(name16, 78, 16, "ABCDEFGHIJKLMNOPQ");
    QTest::newRow("user name of 16")
        << name16
        << u"Operation Mode: TCP Server\r\nPort Number:50000\r\n"_s + kAddressLines +
               u"用户名:ABCDEFGHIJKLMNOP\r\n"_s + kTailLines;
    ByteFrame name17 = name16;
    name17[78] = 17;
    QTest::newRow("user name of 17: no line")
        << name17
        << u"Operation Mode: TCP Server\r\nPort Number:50000\r\n"_s + kAddressLines + kTailLines;
    ByteFrame gbk = example;
    putText(gbk, 78, 4, "\xC4\xE3\xBA\xC3");
    QTest::newRow("user name in GBK") << gbk
                                      << u"Operation Mode: TCP Server\r\nPort Number:50000\r\n"_s +
                                             kAddressLines + u"用户名:你好\r\n"_s + kTailLines;

    ByteFrame both = example;
    putText(both, 78, 3, "bob");
    putText(both, 60, 1, "x");
    QTest::newRow("name, then password mask")
        << both
        << u"Operation Mode: TCP Server\r\nPort Number:50000\r\n"_s + kAddressLines +
               u"用户名:bob\r\n密码:******\r\n"_s + kTailLines;

    ByteFrame flags = example;
    flags[254] = 2;
    flags[252] = 1;
    QTest::newRow("DHCP 2, PPPoE 1")
        << flags
        << u"Operation Mode: TCP Server\r\nPort Number:50000\r\n"_s + kAddressLines +
               u"MAC: 00-90-01-0A-FF-10\r\nDHCP Error\r\nPPP0E Enable\r\n"_s;
    ByteFrame flags2 = example;
    flags2[254] = 1;
    flags2[252] = 9;
    QTest::newRow("DHCP 1, PPPoE 9")
        << flags2
        << u"Operation Mode: TCP Server\r\nPort Number:50000\r\n"_s + kAddressLines +
               u"MAC: 00-90-01-0A-FF-10\r\nDHCP Enable\r\nPPP0E Error\r\n"_s;
}

void ConfigBlockTest::showsRecord() {
    QFETCH(ByteFrame, record);
    QFETCH(QString, text);
    const auto block = decodeConfigBlock(record);
    QVERIFY(block);
    QCOMPARE(QString::fromStdString(configDisplayText(*block)), text);
}

void ConfigBlockTest::neverShowsThePassword() {
    for (std::uint8_t length : {1, 8, 16}) {
        ByteFrame r = exampleRecord();
        putText(r, 60, length, QByteArray("secret-password!").left(length));
        const QString text = QString::fromStdString(configDisplayText(*decodeConfigBlock(r)));
        QVERIFY2(text.contains(u"\r\n密码:******\r\nMAC: "_s), qPrintable(text));
        QVERIFY(!text.contains(u"secr"_s));
    }
    for (std::uint8_t length : {0, 17}) {
        ByteFrame r = exampleRecord();
        putText(r, 60, length, "secret-password!");
        QVERIFY(
            !QString::fromStdString(configDisplayText(*decodeConfigBlock(r))).contains(u"密码"_s));
    }
}

void ConfigBlockTest::needsTheWholeRecord() {
    ByteFrame r = exampleRecord();
    QVERIFY(decodeConfigBlock(r));
    r.pop_back();
    QVERIFY(!decodeConfigBlock(r));
    QCOMPARE(QString::fromStdString(shortRecordText(2)),
             u"The reply is too short to be a configuration record: 2 bytes, a record has 255."_s);
}

QTEST_APPLESS_MAIN(ConfigBlockTest)
#include "config_block_test.moc"
