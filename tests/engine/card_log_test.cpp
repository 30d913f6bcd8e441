// The card log: how often each card was read, when it was first and last
// seen, repeats within a second, the count of the last minute, the bound
// and the CSV.
#include "log/card_log.h"

#include <QTest>

using namespace rmt;
using namespace Qt::StringLiterals;

class CardLogTest : public QObject {
    Q_OBJECT
private slots:
    void countsEachCardAndMarksRepeats() {
        CardLog log;
        const QString ip = u"127.0.0.2"_s, id = u"01-0A-FF-10-01"_s;
        // ms, card: B at 999 ms after its last read repeats, at 1000 ms not.
        const QList<std::pair<qint64, QString>> reads{{10'000, u"A"_s},
                                                      {10'500, u"B"_s},
                                                      {11'499, u"B"_s},
                                                      {12'499, u"B"_s},
                                                      {20'000, u"A"_s}};
        for (const auto& [ms, card] : reads)
            log.add(ms, ip, id, card);
        struct Row {
            int times;
            qint64 first, previous;
            bool repeat;
        };
        const QList<Row> expected{{1, 10'000, -1, false},
                                  {1, 10'500, -1, false},
                                  {2, 10'500, 10'500, true},
                                  {3, 10'500, 11'499, false},
                                  {2, 10'000, 10'000, false}};
        QCOMPARE(log.size(), expected.size());
        for (qsizetype i = 0; i < log.size(); ++i) {
            const CardRead& r = log.at(i);
            QCOMPARE(r.timeMs, reads[i].first);
            QCOMPARE(r.card, reads[i].second);
            QCOMPARE(r.readerIp, ip);
            QCOMPARE(r.timesRead, expected[i].times);
            QCOMPARE(r.firstSeenMs, expected[i].first);
            QCOMPARE(r.previousSeenMs, expected[i].previous);
            QCOMPARE(r.repeat, expected[i].repeat);
        }
        QCOMPARE(cardCell(log.at(2), CardColumn::Repeat), u"repeat"_s);
        QCOMPARE(cardCell(log.at(0), CardColumn::LastSeen), QString());
    }

    void countsTheLastMinute() {
        CardLog log;
        for (qint64 ms : {0, 30'000, 59'000, 90'000})
            log.add(ms, u"127.0.0.2"_s, {}, u"A"_s);
        QCOMPARE(log.readsInLastMinute(90'000), 3);  // 30 s, 59 s and 90 s
        QCOMPARE(log.readsInLastMinute(150'000), 1); // 90 s, exactly a minute ago
        QCOMPARE(log.readsInLastMinute(150'001), 0);
        log.clear();
        QCOMPARE(log.readsInLastMinute(0), 0);
        QCOMPARE(log.total(), 0u);
    }

    // The oldest reads go, the counts of every read stay.
    void boundedButCountsEveryRead() {
        CardLog log(2);
        for (int i = 0; i < 5; ++i)
            log.add(i * 2000, u"127.0.0.2"_s, {}, u"A"_s);
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.total(), 5u);
        QCOMPARE(log.dropped(), 3u);
        QCOMPARE(log.at(1).timesRead, 5);
        QCOMPARE(log.at(1).firstSeenMs, 0);
    }

    // A flood of distinct cards: at most the capacity of cards is
    // remembered, the one seen first forgotten first; a forgotten card read
    // again counts from 1, one still remembered goes on counting.
    void remembersAtMostItsCapacityOfCards() {
        CardLog log(3);
        for (int i = 0; i < 10; ++i)
            log.add(i * 2000, u"127.0.0.2"_s, {}, QString::number(1000 + i));
        QCOMPARE(log.cardsRemembered(), 3);
        QCOMPARE(log.cardsForgotten(), 7u);
        log.add(30000, u"127.0.0.2"_s, {}, u"1000"_s); // forgotten
        QCOMPARE(log.at(2).timesRead, 1);
        log.add(32000, u"127.0.0.2"_s, {}, u"1009"_s); // remembered
        QCOMPARE(log.at(2).timesRead, 2);
        QCOMPARE(log.cardsRemembered(), 3);
        log.clear();
        QCOMPARE(log.cardsRemembered(), 0);
        QCOMPARE(log.cardsForgotten(), 0u);
    }
};

QTEST_GUILESS_MAIN(CardLogTest)
#include "card_log_test.moc"
