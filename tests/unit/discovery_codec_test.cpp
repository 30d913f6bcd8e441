// The discovery request and the MAC text of discovery replies.
#include "discovery/codec.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
rmt::ByteFrame frame(const QByteArray& hex) {
    const QByteArray raw = QByteArray::fromHex(hex);
    return {raw.begin(), raw.end()};
}
} // namespace

class DiscoveryCodecTest : public QObject {
    Q_OBJECT
private slots:
    void requestIsOneZeroByte() { QCOMPARE(rmt::discoveryRequest(), rmt::ByteFrame{0x00}); }

    void replyMac_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("mac"); // empty: not a discovery reply
        QTest::newRow("group 1 comes last") << "00010A1B2C3D4E5F"_ba << u"5F-0A-1B-2C-3D-4E"_s;
        QTest::newRow("bytes 0 and 1 ignored") << "FFFF0A1B2C3D4E5F"_ba << u"5F-0A-1B-2C-3D-4E"_s;
        QTest::newRow("leading zeros, upper case")
            << "0000000102030a0b"_ba << u"0B-00-01-02-03-0A"_s;
        QTest::newRow("ninth byte ignored") << "00010A1B2C3D4E5F99"_ba << u"5F-0A-1B-2C-3D-4E"_s;
        QTest::newRow("7 bytes") << "00010A1B2C3D4E"_ba << QString();
        QTest::newRow("10 bytes") << "00010A1B2C3D4E5F0000"_ba << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("request echo") << "00"_ba << QString();
    }
    void replyMac() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, mac);
        const std::optional<std::string> got = rmt::discoveryReplyMac(frame(reply));
        QCOMPARE(got.has_value(), !mac.isEmpty());
        if (got)
            QCOMPARE(QString::fromStdString(*got), mac);
    }
};

QTEST_APPLESS_MAIN(DiscoveryCodecTest)
#include "discovery_codec_test.moc"
