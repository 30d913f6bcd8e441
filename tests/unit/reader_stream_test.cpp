// The reader link's bytes split into frames: cards wherever chunks cut them,
// replies told apart from the card frames around them, garbage dropped and
// the stream kept within its bound.
#include "session/reader_stream.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kShort = QByteArray::fromHex("0231323334353637380D0A03");
const QByteArray kLong = QByteArray::fromHex("0231323334353637383930"
                                             "0D0A03");

rmt::Bytes bytesOf(const QByteArray& a) {
    return {reinterpret_cast<const std::uint8_t*>(a.constData()),
            static_cast<std::size_t>(a.size())};
}

// Every frame the stream gives, as "card <hex>" or "reply <hex>".
QStringList drain(rmt::ReaderStream& stream, bool replyExpected) {
    QStringList frames;
    while (const auto frame = stream.next(replyExpected)) {
        const QByteArray bytes(reinterpret_cast<const char*>(frame->bytes.data()),
                               qsizetype(frame->bytes.size()));
        frames << (frame->kind == rmt::ReaderFrame::Kind::Card ? u"card "_s : u"reply "_s) +
                      QString::fromLatin1(bytes.toHex());
    }
    return frames;
}

QString card(const QByteArray& frame) {
    return u"card "_s + QString::fromLatin1(frame.toHex());
}

} // namespace

class ReaderStreamTest : public QObject {
    Q_OBJECT
private slots:
    void split_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<int>("requestAfter"); // chunks before the request; -1: none
        QTest::addColumn<bool>("replyExpected");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<int>("left"); // bytes still waiting

        const QByteArray ack = QByteArray::fromHex("0101");
        QTest::newRow("two cards in one chunk") << QList<QByteArray>{kShort + kLong} << -1 << false
                                                << QStringList{card(kShort), card(kLong)} << 0;
        QTest::newRow("a card cut in three")
            << QList<QByteArray>{kLong.left(1), kLong.mid(1, 11), kLong.mid(12)} << -1 << false
            << QStringList{card(kLong)} << 0;
        QTest::newRow("a relay reply, then a short card")
            << QList<QByteArray>{ack + kShort} << 0 << true
            << QStringList{u"reply 0101"_s, card(kShort)} << 0;
        // The card's own start byte, 02, is no text either.
        QTest::newRow("a reply whose second byte is text, then a short card")
            << QList<QByteArray>{QByteArray::fromHex("0431") + kShort} << 0 << true
            << QStringList{u"reply 0431"_s, card(kShort)} << 0;
        QTest::newRow("the same bytes with no reply expected")
            << QList<QByteArray>{ack + kShort} << -1 << false << QStringList{card(kShort)} << 0;
        QTest::newRow("a long card is no reply")
            << QList<QByteArray>{kLong} << 0 << true << QStringList{card(kLong)} << 0;
        QTest::newRow("a status reply, then a long card")
            << QList<QByteArray>{QByteArray::fromHex("0400") + kLong} << 0 << true
            << QStringList{u"reply 0400"_s, card(kLong)} << 0;
        QTest::newRow("a reply is what lies between cards")
            << QList<QByteArray>{kShort + QByteArray::fromHex("04000000") + kShort} << 0 << true
            << QStringList{card(kShort), u"reply 04000000"_s, card(kShort)} << 0;
        QTest::newRow("a device-ID reply before a card")
            << QList<QByteArray>{QByteArray::fromHex("00010AFF1005"), kShort} << 0 << true
            << QStringList{u"reply 00010aff1005"_s, card(kShort)} << 0;
        QTest::newRow("what came before the request answers nothing")
            << QList<QByteArray>{ack, QByteArray::fromHex("0400")} << 1 << true
            << QStringList{u"reply 0400"_s} << 0;
        QTest::newRow("no reply yet")
            << QList<QByteArray>{kShort + ack} << 1 << true << QStringList{card(kShort)} << 0;
        QTest::newRow("the start of a card waits") << QList<QByteArray>{kShort + kLong.left(9)}
                                                   << -1 << false << QStringList{card(kShort)} << 9;
        QTest::newRow("garbage before a card is dropped")
            << QList<QByteArray>{QByteArray::fromHex("FF0D0A03AA") + kShort} << -1 << false
            << QStringList{card(kShort)} << 0;
        QTest::newRow("garbage alone leaves what may start a card")
            << QList<QByteArray>{QByteArray(100, '\x55')} << -1 << false << QStringList{} << 13;
    }
    void split() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(int, requestAfter);
        QFETCH(bool, replyExpected);
        QFETCH(QStringList, frames);
        QFETCH(int, left);
        rmt::ReaderStream stream;
        for (int i = 0; i < chunks.size(); ++i) {
            if (i == requestAfter)
                stream.requestSent();
            stream.append(bytesOf(chunks[i]));
        }
        if (requestAfter == chunks.size())
            stream.requestSent();
        QCOMPARE(drain(stream, replyExpected), frames);
        QCOMPARE(int(stream.size()), left);
    }

    // The card count agrees with the split: in every case above it rises by
    // the card frames the split gives.
    void cardsCountedAsTheSplitGivesThem_data() { split_data(); }
    void cardsCountedAsTheSplitGivesThem() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, frames);
        rmt::ReaderStream stream;
        for (const QByteArray& chunk : chunks)
            stream.append(bytesOf(chunk));
        QCOMPARE(qsizetype(stream.cardsArrived()),
                 frames.filter(QRegularExpression(u"^card "_s)).size());
    }

    // The chunk that makes a card frame whole raises the count, none before
    // it, whatever was split off in between.
    void cardsCountedAsTheyArrive_data() {
        QTest::addColumn<QList<QByteArray>>("chunks"); // split between them
        QTest::addColumn<QList<int>>("counts");        // after each chunk
        const QByteArray ack = QByteArray::fromHex("0101");
        QTest::newRow("a card cut before its last byte")
            << QList<QByteArray>{kShort.left(11), kShort.mid(11)} << QList<int>{0, 1};
        QTest::newRow("a long card cut in two")
            << QList<QByteArray>{kLong.left(5), kLong.mid(5)} << QList<int>{0, 1};
        QTest::newRow("a reply, then a card") << QList<QByteArray>{ack, kShort} << QList<int>{0, 1};
        QTest::newRow("a card, then the next cut in two")
            << QList<QByteArray>{kShort, kLong.left(3), kLong.mid(3)} << QList<int>{1, 1, 2};
        // It would end a frame that starts within the card, where the split
        // does not look.
        QTest::newRow("an end mark right after a card")
            << QList<QByteArray>{kShort + QByteArray::fromHex("0D0A03")} << QList<int>{1};
        QTest::newRow("a card after garbage that was dropped")
            << QList<QByteArray>{QByteArray(100, '\x55'), kShort} << QList<int>{0, 1};
    }
    void cardsCountedAsTheyArrive() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<int>, counts);
        rmt::ReaderStream stream;
        QList<int> seen;
        for (const QByteArray& chunk : chunks) {
            stream.append(bytesOf(chunk));
            seen << int(stream.cardsArrived());
            drain(stream, false);
        }
        QCOMPARE(seen, counts);
    }

    // A peer that floods the link cannot grow the stream past its bound, and
    // the next card after the flood is found.
    void boundedAndResynchronised() {
        rmt::ReaderStream stream;
        const QByteArray noise(40 * 1024, '\x31');
        for (int i = 0; i < 5; ++i) {
            stream.append(bytesOf(noise));
            QVERIFY(stream.size() <= rmt::ReaderStream::kCapacity);
        }
        stream.append(bytesOf(QByteArray(200 * 1024, '\x07')));
        QCOMPARE(stream.size(), rmt::ReaderStream::kCapacity);
        stream.append(bytesOf(kShort));
        QCOMPARE(drain(stream, false), QStringList{card(kShort)});
        QCOMPARE(stream.size(), 0u);
    }

    // The device-ID answer is told from the cards by its form, however the
    // chunks cut them: after each chunk the stream is split as the reply
    // tick splits it, awaiting the ID until it has come.
    void deviceIdAnswerByItsForm_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("frames");
        const QByteArray id = QByteArray::fromHex("00010AFF1005");
        const QString answer = u"reply 00010aff1005"_s;
        QList<QByteArray> bytewise;
        for (char byte : id + kLong)
            bytewise << QByteArray(1, byte);
        QTest::newRow("the ID, then a card cut in two")
            << QList<QByteArray>{id + kShort.left(5), kShort.mid(5)}
            << QStringList{answer, card(kShort)};
        QTest::newRow("the ID and a card a byte at a time")
            << bytewise << QStringList{answer, card(kLong)};
        QTest::newRow("a card cut in two, then the ID")
            << QList<QByteArray>{kLong.left(7), kLong.mid(7) + id}
            << QStringList{card(kLong), answer};
        // Five bytes of text may still be the start of a card: the card
        // after them settles it.
        QTest::newRow("an ID all text")
            << QList<QByteArray>{QByteArray::fromHex("003132333435"), kShort}
            << QStringList{u"reply 003132333435"_s, card(kShort)};
        QTest::newRow("bytes after the ID are no part of it")
            << QList<QByteArray>{id + QByteArray::fromHex("7777"), kShort}
            << QStringList{answer, card(kShort)};
        QTest::newRow("cards and no ID")
            << QList<QByteArray>{kShort, kLong} << QStringList{card(kShort), card(kLong)};
    }
    void deviceIdAnswerByItsForm() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, frames);
        using Awaiting = rmt::ReaderStream::Awaiting;
        rmt::ReaderStream stream;
        stream.requestSent();
        Awaiting awaiting = Awaiting::DeviceId;
        QStringList seen;
        for (const QByteArray& chunk : chunks) {
            stream.append(bytesOf(chunk));
            while (const auto frame = stream.next(awaiting)) {
                const bool isCard = frame->kind == rmt::ReaderFrame::Kind::Card;
                if (!isCard)
                    awaiting = Awaiting::Nothing;
                seen << (isCard ? u"card "_s : u"reply "_s) +
                            QString::fromLatin1(
                                QByteArray(reinterpret_cast<const char*>(frame->bytes.data()),
                                           qsizetype(frame->bytes.size()))
                                    .toHex());
            }
        }
        QCOMPARE(seen, frames);
    }

    // Past its bound the oldest frames go, but never the device-ID answer:
    // it is given first, whatever came before the request or cut it, and the
    // card frames that went are counted.
    void deviceIdAnswerOutlivesTheBound_data() {
        QTest::addColumn<QByteArray>("beforeRequest");
        QTest::addColumn<QByteArray>("afterRequest");
        QTest::addColumn<int>("chunkSize");
        const QByteArray id = QByteArray::fromHex("00010AFF1005");
        const QByteArray flood = kShort.repeated(8000);
        QTest::newRow("the answer, then a flood") << QByteArray() << id + flood << 0;
        QTest::newRow("cards and bytes before the request")
            << kLong.repeated(10) + QByteArray::fromHex("7777") << id + flood << 0;
        QTest::newRow("the answer amid the flood, cut within it")
            << QByteArray() << flood + id + flood << 96'003;
    }
    void deviceIdAnswerOutlivesTheBound() {
        QFETCH(QByteArray, beforeRequest);
        QFETCH(QByteArray, afterRequest);
        QFETCH(int, chunkSize);
        using Awaiting = rmt::ReaderStream::Awaiting;
        rmt::ReaderStream stream;
        stream.append(bytesOf(beforeRequest));
        stream.requestSent(Awaiting::DeviceId);
        const int step = chunkSize > 0 ? chunkSize : int(afterRequest.size());
        for (int at = 0; at < afterRequest.size(); at += step)
            stream.append(bytesOf(afterRequest.mid(at, step)));
        QVERIFY(stream.cardsDropped() > 0);
        std::uint64_t cards = 0;
        QStringList replies;
        Awaiting awaiting = Awaiting::DeviceId;
        while (const auto frame = stream.next(awaiting)) {
            if (frame->kind == rmt::ReaderFrame::Kind::Card) {
                ++cards;
                continue;
            }
            awaiting = Awaiting::Nothing;
            replies << QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(frame->bytes.data()),
                           qsizetype(frame->bytes.size()))
                    .toHex());
        }
        QCOMPARE(replies, QStringList{u"00010aff1005"_s});
        QCOMPARE(cards + stream.cardsDropped(), stream.cardsArrived());
    }

    // Past its bound the stream drops whole frames, oldest first, and counts
    // every card frame among them: taken and dropped make up what came.
    void droppedCardsCounted_data() {
        QTest::addColumn<int>("chunks");
        QTest::addColumn<QByteArray>("chunk");
        QByteArray cards;
        for (int i = 0; i < 10000; ++i)
            cards += i % 2 ? kShort : kLong;
        QTest::newRow("one chunk of 10,000 cards") << 1 << cards;
        QTest::newRow("cards and garbage, 50 chunks")
            << 50 << QByteArray(kLong + QByteArray::fromHex("FF0D0A") + kShort).repeated(100);
    }
    void droppedCardsCounted() {
        QFETCH(int, chunks);
        QFETCH(QByteArray, chunk);
        rmt::ReaderStream stream;
        for (int i = 0; i < chunks; ++i) {
            stream.append(bytesOf(chunk));
            QVERIFY(stream.size() <= rmt::ReaderStream::kCapacity);
        }
        const qsizetype taken = drain(stream, false).size();
        QVERIFY(stream.cardsDropped() > 0);
        QCOMPARE(std::uint64_t(taken) + stream.cardsDropped(), stream.cardsArrived());
        QCOMPARE(stream.cardsArrived(),
                 std::uint64_t(chunks) * std::uint64_t(chunk.count("\r\n\x03")));
    }
};

QTEST_APPLESS_MAIN(ReaderStreamTest)
#include "reader_stream_test.moc"
