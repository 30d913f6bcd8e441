// A MAC in its six bytes, and the MACs a search or a read by MAC awaits:
// each once, each ticked off once, by the whole MAC or by the four last
// bytes a configuration record carries.
#include "protocol/awaited_macs.h"

#include <QTest>

using namespace rmt;

namespace {

PackedMac mac(const char* text) {
    return PackedMac::of(text).value();
}

std::vector<std::string> waiting(const AwaitedMacs& awaited) {
    std::vector<std::string> texts;
    awaited.forEachWaiting([&](const PackedMac& m) { texts.push_back(m.text()); });
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

class PackedMacTest : public QObject {
    Q_OBJECT
private slots:
    void readsAndWritesTheMacText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("macText"); // empty: refused
        QTest::newRow("MacText") << QByteArray("00-90-A0-03-0D-3F")
                                 << QByteArray("00-90-A0-03-0D-3F");
        QTest::newRow("lower case, colons")
            << QByteArray("0a:1b:2c:3d:4e:ff") << QByteArray("0A-1B-2C-3D-4E-FF");
        QTest::newRow("mixed separators") << QByteArray("0A-1B:2C-3D-4E-5F") << QByteArray();
        QTest::newRow("a digit short") << QByteArray("0A-1B-2C-3D-4E-5") << QByteArray();
        QTest::newRow("not hexadecimal") << QByteArray("0G-1B-2C-3D-4E-5F") << QByteArray();
    }
    void readsAndWritesTheMacText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, macText);
        const std::optional<PackedMac> packed = PackedMac::of(text.toStdString());
        QCOMPARE(packed.has_value(), !macText.isEmpty());
        if (packed) {
            QCOMPARE(QByteArray::fromStdString(packed->text()), macText);
            QCOMPARE(packed->number(), macText.replace('-', "").toULongLong(nullptr, 16));
        }
    }

    // A MAC named twice is awaited once; each comes once; one never named
    // ticks nothing off.
    void eachMacComesOnce() {
        AwaitedMacs awaited(
            {mac("00-90-A0-00-00-02"), mac("00-90-A0-00-00-01"), mac("00-90-a0-00-00-02")});
        QCOMPARE(waiting(awaited),
                 (std::vector<std::string>{"00-90-A0-00-00-01", "00-90-A0-00-00-02"}));
        QVERIFY(!awaited.take(mac("00-90-A0-00-00-03")));
        QVERIFY(awaited.take(mac("00-90-A0-00-00-02")));
        QVERIFY(!awaited.take(mac("00-90-A0-00-00-02")));
        QVERIFY(!awaited.allCame());
        QCOMPARE(waiting(awaited), std::vector<std::string>{"00-90-A0-00-00-01"});
        QVERIFY(awaited.take(mac("00-90-A0-00-00-01")));
        QVERIFY(awaited.allCame());
        QVERIFY(AwaitedMacs().allCame());
    }

    // A record tells only the last four bytes: each record ticks off one MAC
    // with them, MACs with other last bytes stay, and a record for none
    // ticks nothing off.
    void recordsTickOffByTheLastFourBytes() {
        AwaitedMacs awaited({mac("00-90-A0-00-00-01"), mac("11-22-A0-00-00-01"),
                             mac("00-90-A0-00-00-02"), mac("00-90-A0-00-01-00")});
        const std::array<std::uint8_t, 4> tail{0xA0, 0x00, 0x00, 0x01};
        std::vector<std::string> taken;
        for (int k = 0; k < 3; ++k)
            if (const std::optional<PackedMac> m = awaited.takeByTail(tail))
                taken.push_back(m->text());
        std::sort(taken.begin(), taken.end());
        QCOMPARE(taken, (std::vector<std::string>{"00-90-A0-00-00-01", "11-22-A0-00-00-01"}));
        QVERIFY(!awaited.takeByTail({0xA0, 0x00, 0x00, 0x03}));
        QCOMPARE(waiting(awaited),
                 (std::vector<std::string>{"00-90-A0-00-00-02", "00-90-A0-00-01-00"}));
        QVERIFY(awaited.takeByTail({0xA0, 0x00, 0x01, 0x00}));
        QVERIFY(awaited.take(mac("00-90-A0-00-00-02")));
        QVERIFY(awaited.allCame());
    }
};

QTEST_GUILESS_MAIN(PackedMacTest)
#include "packed_mac_test.moc"
