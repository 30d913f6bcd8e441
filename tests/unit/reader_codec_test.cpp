// The reader's frames: requests, device-ID reply and card frames.
#include "reader/codec.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

rmt::Bytes bytesOf(const QByteArray& a) {
    return {reinterpret_cast<const std::uint8_t*>(a.constData()),
            static_cast<std::size_t>(a.size())};
}

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

} // namespace

class ReaderCodecTest : public QObject {
    Q_OBJECT
private slots:
    void requests() {
        QCOMPARE(rmt::hexDump(rmt::deviceIdRequest()), std::string("01 FF FF FF"));
        QCOMPARE(rmt::hexDump(rmt::buzzerRequest()), std::string("00 01 FF FF"));
    }

    void deviceId_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("id");
        QTest::newRow("six bytes") << hex("00010AFF1005") << u"01-0A-FF-10-05"_s;
        QTest::newRow("seventh byte ignored") << hex("00010AFF100599") << u"01-0A-FF-10-05"_s;
        QTest::newRow("eight bytes") << hex("00010AFF10059999") << QString();
        QTest::newRow("five bytes") << hex("00010AFF10") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("card frame") << hex("0231323334353637380D0A03") << QString();
    }
    void deviceId() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, id);
        QCOMPARE(QString::fromStdString(rmt::decodeDeviceId(bytesOf(reply))), id);
    }

    void cardFrame_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<bool>("isCard");
        QTest::addColumn<QString>("number");
        const QByteArray shortFrame = "\x02"
                                      "12345678"
                                      "\r\n\x03";
        const QByteArray longFrame = "\x02"
                                     "1234567890"
                                     "\r\n\x03";
        QTest::newRow("short, 12 bytes") << shortFrame << true << u"12345678"_s;
        QTest::newRow("short, 13th byte") << shortFrame + 'x' << true << u"12345678"_s;
        QTest::newRow("long, 14 bytes") << longFrame << true << u"1234567890"_s;
        QTest::newRow("long, bytes after the markers")
            << longFrame + "zz" << true << u"1234567890"_s;
        QTest::newRow("wrong end marker") << shortFrame.left(11) + '\x04' << false << QString();
        QTest::newRow("markers swapped") << hex("0231323334353637380A0D03") << false << QString();
        QTest::newRow("14 bytes holding a short frame") << shortFrame + "zz" << false << QString();
        QTest::newRow("too short for the markers") << shortFrame.left(11) << false << QString();
        QTest::newRow("empty") << QByteArray() << false << QString();
        QTest::newRow("single byte") << hex("03") << false << QString();
        // The number is the bytes before the end mark: the double-byte 卡
        // (BF A8) makes it seven characters, and the end mark stays out.
        QTest::newRow("GBK character in the number")
            << hex("02BFA83132333435360D0A03") << true << u"卡123456"_s;
        QTest::newRow("GBK character in a long number")
            << hex("023132333435363738B0A10D0A03") << true << u"12345678啊"_s;
        QTest::newRow("a lead byte right before the end mark")
            << hex("0231323334353637B00D0A03") << true << u"1234567\uFFFD"_s;
        QTest::newRow("bad GBK becomes U+FFFD")
            << hex("02FF313233343536370D0A03") << true << u"\uFFFD1234567"_s;
        // The first byte is the frame's own, never part of a character.
        QTest::newRow("a first byte that would lead a double-byte character")
            << hex("B0A1313233343536370D0A03") << true << u"\uFFFD1234567"_s;
    }
    void cardFrame() {
        QFETCH(QByteArray, chunk);
        QFETCH(bool, isCard);
        QFETCH(QString, number);
        const std::optional<std::string> decoded = rmt::decodeCardFrame(bytesOf(chunk));
        QCOMPARE(decoded.has_value(), isCard);
        if (decoded)
            QCOMPARE(QString::fromStdString(*decoded), number);
    }
};

QTEST_APPLESS_MAIN(ReaderCodecTest)
#include "reader_codec_test.moc"
