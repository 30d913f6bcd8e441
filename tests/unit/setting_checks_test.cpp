// The checks of new settings that the window and the command line share:
// a mask's ones contiguous, the module's own address one host, an ID byte
// one or two hexadecimal digits; each refusal as the encoding of the item
// tells it, so as both front ends show it.
#include "config/codec_items.h"
#include "window_defaults.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace rmt;

namespace {

// The four boxes of an address, typed as "a b c d" apart by blanks.
std::array<std::string, 4> partsOf(const QString& typed) {
    // Needs exactly one blank between the boxes: fewer than four parts would index past the list.
    // A dot does not split, so "0 0 0 0.4" keeps "0.4" as its fourth box.
    const QStringList parts = typed.split(u' ');
    return {parts[0].toStdString(), parts[1].toStdString(), parts[2].toStdString(),
            parts[3].toStdString()};
}

// Starts from the window's defaults and replaces the address of the item under test, so a refusal
// can come from that address alone.
ConfigInputs withAddress(ConfigItem item, const QString& typed) {
    ConfigInputs in = test::windowDefaultInputs();
    switch (item) {
    case ConfigItem::SubnetMask:
        in.subnetMask = partsOf(typed);
        break;
    case ConfigItem::Gateway:
        in.gateway = partsOf(typed);
        break;
    case ConfigItem::PeerIp:
        in.peerIp = partsOf(typed);
        break;
    default:
        // Used by the LocalIp rows; an item without a case of its own would land here too.
        in.localIp = partsOf(typed);
    }
    return in;
}

} // namespace

class SettingChecksTest : public QObject {
    Q_OBJECT
private slots:
    void addresses_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: the item encodes
        const int mask = int(ConfigItem::SubnetMask), local = int(ConfigItem::LocalIp);
        // The tail of the refusal, starting at the closing quote. A row puts label, opening quote
        // and dotted address in front, so the whole sentence is compared.
        const QString ones = u"\" is not accepted; it takes a mask of contiguous ones, such as "
                             "255.255.255.0."_s;
        const QString host = u"\" is not accepted; it takes the address of one host, not "
                             "0.0.0.0 or 255.255.255.255."_s;
        QTest::newRow("mask /24") << mask << u"255 255 255 0"_s << QString();
        QTest::newRow("mask /22") << mask << u"255 255 252 0"_s << QString();
        QTest::newRow("mask /1") << mask << u"128 0 0 0"_s << QString();
        QTest::newRow("mask /32") << mask << u"255 255 255 255"_s << QString();
        QTest::newRow("mask of no ones") << mask << u"0 0 0 0"_s << QString();
        QTest::newRow("mask 255.0.255.0")
            << mask << u"255 0 255 0"_s << u"Subnet: \"255.0.255.0"_s + ones;
        // 254.128 is 11111110 10000000 in bits: a single zero between ones is enough for a
        // refusal.
        QTest::newRow("mask with a gap of one bit")
            << mask << u"255 255 254 128"_s << u"Subnet: \"255.255.254.128"_s + ones;
        QTest::newRow("mask ones at the bottom")
            << mask << u"0 255 255 255"_s << u"Subnet: \"0.255.255.255"_s + ones;
        QTest::newRow("mask with a lone low bit")
            << mask << u"255 255 255 1"_s << u"Subnet: \"255.255.255.1"_s + ones;
        QTest::newRow("local IP 0.0.0.0")
            << local << u"0 0 0 0"_s << u"Local IP: \"0.0.0.0"_s + host;
        QTest::newRow("local IP 255.255.255.255")
            << local << u"255 255 255 255"_s << u"Local IP: \"255.255.255.255"_s + host;
        // The window rounds a part: what counts is the address that would be sent.
        QTest::newRow("local IP rounding to 0.0.0.0")
            << local << u"0 0 0 0.4"_s << u"Local IP: \"0.0.0.0"_s + host;
        QTest::newRow("local IP, a /24's broadcast") << local << u"192 168 0 255"_s << QString();
        QTest::newRow("local IP 0.0.0.1") << local << u"0 0 0 1"_s << QString();
        // The one-host rule holds for the local address. Gateway and peer IP take the two extreme
        // addresses, as this row and the next show.
        QTest::newRow("gateway 0.0.0.0") << int(ConfigItem::Gateway) << u"0 0 0 0"_s << QString();
        QTest::newRow("peer IP 255.255.255.255")
            << int(ConfigItem::PeerIp) << u"255 255 255 255"_s << QString();
    }
    void addresses() {
        QFETCH(int, item);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        const ItemEncoding encoded =
            encodeConfigItem(ConfigItem(item), withAddress(ConfigItem(item), typed));
        // Without a fault the text is empty, which is also how a row says that the item encodes.
        QCOMPARE(encoded.fault ? QString::fromStdString(describeFault(*encoded.fault)) : QString(),
                 refusal);
        // Ties payload and refusal together: a refused item must leave no bytes to send, an
        // accepted one must have some.
        QCOMPARE(encoded.payload.empty(), !refusal.isEmpty());
    }

    // -1 lies outside 0 to 255, so no byte read can be mistaken for a refusal.
    void idBytes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value"); // -1: refused
        QTest::newRow("two digits") << u"0A"_s << 0x0A;
        QTest::newRow("one digit") << u"7"_s << 0x07;
        QTest::newRow("lower case") << u"ff"_s << 0xFF;
        // Blanks and tabs are dropped at the ends only; the next two rows show that one between
        // the digits is refused instead of being closed up to 0A.
        QTest::newRow("blanks around") << u" \t0A "_s << 0x0A;
        QTest::newRow("a blank inside") << u"0 A"_s << -1;
        QTest::newRow("a tab inside") << u"0\tA"_s << -1;
        QTest::newRow("blank only") << u"  "_s << -1;
        QTest::newRow("three digits") << u"100"_s << -1;
        QTest::newRow("not hexadecimal") << u"0G"_s << -1;
    }
    void idBytes() {
        QFETCH(QString, typed);
        QFETCH(int, value);
        const auto read = idByte(typed.toStdString());
        // The byte is widened to int so that it compares with -1 and prints as a number.
        QCOMPARE(read ? int(*read) : -1, value);
    }
};

QTEST_APPLESS_MAIN(SettingChecksTest)
#include "setting_checks_test.moc"
