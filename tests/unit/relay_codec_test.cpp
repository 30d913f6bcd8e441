// The relay command frames of B1..B19 and the decoding of relay replies.
#include "relay/codec.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Passes pointer and length instead of a terminated string, so the zero bytes in replies such as
// 01 00 count, and an empty array becomes a reply of length 0, which the "no reply" row needs.
rmt::Bytes bytesOf(const QByteArray& a) {
    return {reinterpret_cast<const std::uint8_t*>(a.constData()),
            static_cast<std::size_t>(a.size())};
}

// The way the window's switch goes from its caption: "打开" shows a closed
// relay, which the button opens; any other caption an open one, which it closes.
bool opensOf(const QString& caption) {
    // The match is exact: "打开 " with a trailing blank and a null string both give false, so rows
    // B4 and B5 expect the closing frame with value byte 00.
    return caption == u"打开"_s;
}

// Panel rows written one letter per control, as the window shows the
// states: captions O "打开" (closed), C "关闭" (open), x either (closed);
// lamps R open, G closed, Y no valid answer; bars R all opened lit, G all
// closed lit, K neutral; "." unchanged.

// The way B1..B8 switch their relay, from the captions before the reply.
bool switchOpensOf(int code, const QByteArray& captions) {
    // The range test has to come first: codes 9 to 19 would index past the eight captions, and &&
    // stops before that. For code 1, captions "COOOOOOO" give false (close), "OOOOOOOO" give true
    // (open); an x counts as closed, so it gives true as well.
    return code >= 1 && code <= 8 && captions[code - 1] != 'C';
}

// An empty optional compares unequal to both states, so "no change", NoValidAnswer and Unknown all
// end at the dot. The lamp tells these apart, the caption does not.
QChar captionOf(const std::optional<rmt::RelayState>& state) {
    if (state == rmt::RelayState::Open)
        return u'C';
    if (state == rmt::RelayState::Closed)
        return u'O';
    return u'.'; // the caption keeps the last known position
}

// Unlike the caption, the lamp has a letter for a missing answer: a failed reply shows as "." in
// the caption half and Y in the lamp half of the same text.
QChar lampOf(const std::optional<rmt::RelayState>& state) {
    // The empty case must leave here, as the switch below dereferences the optional.
    if (!state)
        return u'.';
    switch (*state) {
    case rmt::RelayState::Open:
        return u'R';
    case rmt::RelayState::Closed:
        return u'G';
    case rmt::RelayState::NoValidAnswer:
        return u'Y';
    case rmt::RelayState::Unknown:
        return u'W';
    }
    // Reached only for a value outside the four enumerators. No expected text contains "?", so
    // such a value makes the row fail.
    return u'?';
}

// Both bars share one state type, so the caller hands in the letter that stands for lit: R for all
// opened, G for all closed.
QChar barOf(const std::optional<rmt::BarState>& state, QChar lit) {
    if (!state)
        return u'.';
    return *state == rmt::BarState::Lit ? lit : u'K';
}

// "C1..C8 LED1..LED10", e.g. "C....... R.........".
QString lettersOf(const rmt::RelayPanelChange& change) {
    // Goes over the relays twice, captions first and lamps second, then adds the two bars: 8
    // letters, a blank, 8 letters and 2 more make the 19 characters of an expected text. With
    // relay 1 open and nothing else changed this gives "C....... R.........".
    QString text;
    for (const auto& state : change.relays)
        text += captionOf(state);
    text += u' ';
    for (const auto& state : change.relays)
        text += lampOf(state);
    text += barOf(change.allOpened, u'R');
    text += barOf(change.allClosed, u'G');
    return text;
}

} // namespace

class RelayCodecTest : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a button's procedure number and caption with the seven bytes it must send,
    // and with the code by which its reply is decoded later. Values must follow the order and
    // types of the columns.
    void commandFrame_data() {
        QTest::addColumn<int>("procedure");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("resetsBars");
        const QString open = u"打开"_s;
        // The third byte is the relay counted from 0, padded to two hex digits, and the fifth is
        // 01 for open: B8 gives 55 AA 07 00 01 AA 55.
        for (int n = 1; n <= 8; ++n)
            QTest::addRow("B%d, 打开", n)
                << n << open
                << QByteArray::fromHex(
                       "55AA" + QByteArray::number(n - 1, 16).rightJustified(2, '0') + "0001AA55")
                << n << true;
        // Closing differs from opening in the fifth byte alone, 00 instead of 01.
        QTest::newRow("B3, 关闭") << 3 << u"关闭"_s << QByteArray::fromHex("55AA020000AA55") << 3
                                  << true;
        QTest::newRow("B4, no caption")
            << 4 << QString() << QByteArray::fromHex("55AA030000AA55") << 4 << true;
        QTest::newRow("B5, 打开 with a blank")
            << 5 << u"打开 "_s << QByteArray::fromHex("55AA040000AA55") << 5 << true;
        // These eight send the same read frame, so the bytes don't say which relay is meant. Only
        // the code does, n + 2: B9 has 11 and B16 has 18, the codes under which reply() reads
        // relays 1 and 8.
        for (int n = 9; n <= 16; ++n)
            QTest::addRow("B%d", n)
                << n << QString() << QByteArray::fromHex("55AAFF01FFAA55") << n + 2 << true;
        // B17 and B18 get the same caption but send 01 and 00: here the procedure decides the
        // direction, not the caption. They are also the two rows that expect the bars not to be
        // reset.
        QTest::newRow("B17") << 17 << open << QByteArray::fromHex("55AAFF0001AA55") << 9 << false;
        QTest::newRow("B18") << 18 << open << QByteArray::fromHex("55AAFF0000AA55") << 10 << false;
        // Sends the read frame of B9 to B16, but with code 19 the answer is taken for all eight
        // relays.
        QTest::newRow("B19") << 19 << QString() << QByteArray::fromHex("55AAFF01FFAA55") << 19
                             << true;
    }
    void commandFrame() {
        QFETCH(int, procedure);
        QFETCH(QString, caption);
        QFETCH(QByteArray, frame);
        QFETCH(int, code);
        QFETCH(bool, resetsBars);
        // The frame is kept in a named variable because the next statement reads it through a raw
        // pointer.
        const rmt::ByteFrame bytes = rmt::relayCommandFrame(procedure, opensOf(caption)).bytes();
        // Compared as spaced hex, so that a failure prints readable bytes.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
                     .toHex(' '),
                 frame.toHex(' '));
        const rmt::RelayProcedure& p = rmt::relayProcedure(procedure);
        QCOMPARE(int(p.code), code);
        QCOMPARE(p.resetsBars, resetsBars);
        QCOMPARE(QString::fromUtf8(p.name.data(), qsizetype(p.name.size())),
                 u"B%1"_s.arg(procedure));
    }

    // The code picks the meaning of a reply: 1 to 8 switch one relay, 9 opens and 10 closes all,
    // 11 to 18 read one relay, 19 reads all eight. The captions matter for codes 1 to 8 alone.
    void reply_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("captionsBefore");
        QTest::addColumn<QString>("change");
        // Switch one relay: it goes the way the button sent it, from the
        // state before the reply.
        QTest::newRow("C1 打开, 01 01") << 1 << QByteArray::fromHex("0101")
                                        << QByteArray("OOOOOOOO") << u"C....... R........."_s;
        // The second byte carries the verdict: 01 00 is a refusal, so the lamp turns Y and the
        // caption stays. The same two bytes under code 11 mean "relay 1 is open", see row R1.
        QTest::newRow("C1 打开, 01 00") << 1 << QByteArray::fromHex("0100")
                                        << QByteArray("OOOOOOOO") << u"........ Y........."_s;
        QTest::newRow("C1 关闭, 01 01") << 1 << QByteArray::fromHex("0101")
                                        << QByteArray("COOOOOOO") << u"O....... G........."_s;
        // A third byte behind a good 01 01 does no harm to a switch reply.
        QTest::newRow("C8, 01 01 00") << 8 << QByteArray::fromHex("010100")
                                      << QByteArray("OOOOOOOO") << u".......C .......R.."_s;
        // Fewer than two bytes count as no valid answer, for the one relay asked and not for its
        // neighbours.
        QTest::newRow("C2, one byte")
            << 2 << QByteArray::fromHex("01") << QByteArray("OOOOOOOO") << u"........ .Y........"_s;
        QTest::newRow("C2, no reply")
            << 2 << QByteArray() << QByteArray("OOOOOOOO") << u"........ .Y........"_s;
        // All open, all closed.
        QTest::newRow("Con, 01 01") << 9 << QByteArray::fromHex("0101") << QByteArray("OCxOOOOO")
                                    << u"CCCCCCCC RRRRRRRRRK"_s;
        // A failed group command marks all eight lamps Y and leaves the captions and both bars as
        // they were.
        QTest::newRow("Con, 01 00") << 9 << QByteArray::fromHex("0100") << QByteArray("OOOOOOOO")
                                    << u"........ YYYYYYYY.."_s;
        // Success lights one bar and puts the other to neutral: K for all opened, G for all
        // closed.
        QTest::newRow("Coff, 01 01") << 10 << QByteArray::fromHex("0101") << QByteArray("CCCCCCCC")
                                     << u"OOOOOOOO GGGGGGGGKG"_s;
        QTest::newRow("Coff, 00 00") << 10 << QByteArray::fromHex("0000") << QByteArray("CCCCCCCC")
                                     << u"........ YYYYYYYY.."_s;
        // Read one relay: status length is exactly one byte pair.
        QTest::newRow("R3, 04 00") << 13 << QByteArray::fromHex("0400") << QByteArray("OOOOOOOO")
                                   << u"..C..... ..R......."_s;
        // Relay n is bit n - 1 of the first byte. For relay 3 that is 04, so 04 00 means open and
        // 00 00 closed, whatever the caption said before.
        QTest::newRow("R3, 00 00") << 13 << QByteArray::fromHex("0000") << QByteArray("CCCCCCCC")
                                   << u"..O..... ..G......."_s;
        // Whole pairs are what counts: four bytes are two pairs and refused, while the three bytes
        // of the next row still hold one pair and are read.
        QTest::newRow("R3, four bytes") << 13 << QByteArray::fromHex("04000000")
                                        << QByteArray("OOOOOOOO") << u"........ ..Y......."_s;
        QTest::newRow("R3, three bytes") << 13 << QByteArray::fromHex("040000")
                                         << QByteArray("OOOOOOOO") << u"..C..... ..R......."_s;
        QTest::newRow("R3, one byte") << 13 << QByteArray::fromHex("04") << QByteArray("OOOOOOOO")
                                      << u"........ ..Y......."_s;
        QTest::newRow("R1, 01 00") << 11 << QByteArray::fromHex("0100") << QByteArray("OOOOOOOO")
                                   << u"C....... R........."_s;
        QTest::newRow("R8, 80 00") << 18 << QByteArray::fromHex("8000") << QByteArray("OOOOOOOO")
                                   << u".......C .......R.."_s;
        // Refresh all eight.
        QTest::newRow("Cread, A5 00") << 19 << QByteArray::fromHex("A500") << QByteArray("OOOOOOOO")
                                      << u"COCOOCOC RGRGGRGR.."_s;
        // The two-pair reply is refused here too, for all eight relays. In the good row above, A5
        // is 1010 0101, so bits 0, 2, 5 and 7 show relays 1, 3, 6 and 8 open.
        QTest::newRow("Cread, four bytes") << 19 << QByteArray::fromHex("A5000000")
                                           << QByteArray("OOOOOOOO") << u"........ YYYYYYYY.."_s;
    }
    void reply() {
        QFETCH(int, code);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, captionsBefore);
        QFETCH(QString, change);
        // The direction is worked out from the captions before the reply, as the reply to a switch
        // command doesn't tell which way the relay went.
        QCOMPARE(lettersOf(rmt::decodeRelayReply(code, bytesOf(reply),
                                                 switchOpensOf(code, captionsBefore))),
                 change);
    }
};

// Runs without an application object, which these checks don't need. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(RelayCodecTest)
#include "relay_codec_test.moc"
