// A module's write and read at the network's pace, and reads in lanes, on the
// in-memory net with played modules and the manual clock.
#include "engine_rig.h"
#include "played_modules.h"

#include "engines/batch_read.h"
#include "engines/module_write.h"
#include "protocol/item_names.h"

#include <QSet>
#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

QString macOf(int k) {
    return u"00-90-A0-00-00-%1"_s.arg(k, 2, 10, QChar(u'0'));
}

ItemSet portItem(const char* port) {
    ItemSet set;
    setItemValue(set, *writableItem("port"), port);
    return set;
}

} // namespace

class BatchPaceTest : public QObject {
    Q_OBJECT
private slots:
    // Read first, the item, Save and the read-back: at once when the write
    // acts on each answer as it comes, one reply tick each at the window's
    // pace; the verdict is the read-back's either way.
    void writeGoesAtItsPace_data() {
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<qint64>("finishedAt");
        QTest::newRow("at once") << true << qint64(0);
        QTest::newRow("the window's reply tick") << false << qint64(400);
    }
    void writeGoesAtItsPace() {
        QFETCH(bool, atOnce);
        QFETCH(qint64, finishedAt);
        EngineRig rig;
        PlayedModules played(rig.net);
        played.add(1, {127, 0, 0, 2});
        QVERIFY(rig.engines.bindReplyPort());
        ModuleWrite write(rig.engines, {{macOf(1), u"127.0.0.2"_s}, portItem("4001")},
                          atOnce ? AnswerPace::AtOnce : AnswerPace::ReplyTick);
        qint64 at = -1;
        connect(&write, &ModuleWrite::finished, [&] { at = rig.net.clock.now(); });
        write.start();
        QVERIFY(played.runUntil([&] { return write.isFinished(); }, 2000));
        QCOMPARE(at, finishedAt);
        QVERIFY2(write.verdict().pass(), write.verdict().reason.c_str());
        QCOMPARE(played.modules[0].storedConfig().port, 4001);
    }

    // A read by MAC takes the record as it comes; a record in another
    // module's name is no answer.
    void readTakesTheRecordAtOnce() {
        EngineRig rig;
        PlayedModules played(rig.net);
        played.add(1, {127, 0, 0, 2});
        played.add(2, {127, 0, 0, 3});
        QVERIFY(rig.engines.bindReplyPort());
        ModuleRead read(rig.engines, macOf(2));
        read.start();
        played.answer();
        QVERIFY(read.isFinished());
        QCOMPARE(rig.net.clock.now(), 0);
        QVERIFY(read.outcome().record);
        QCOMPARE(QString::fromStdString(recordMacText(*read.outcome().record)), macOf(2));
    }

    // The batch's tries of an item come closer, ten in the item's 2 s
    // where the window's pace has four: a write outlasts the loss of the
    // first nine, and an item never answered names the tries it really
    // made. The module holds what the verdict says.
    void lostTriesOfAnItem_data() {
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<int>("lost"); // the first tries of the port lost on the way
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("reason");
        QTest::newRow("at once, four lost") << true << 4 << 5 << QString();
        QTest::newRow("at once, nine lost") << true << 9 << 10 << QString();
        QTest::newRow("at once, never answered")
            << true << 99 << 10 << u"no acknowledgement of port after 10 tries"_s;
        QTest::newRow("the window's pace, three lost") << false << 3 << 4 << QString();
        QTest::newRow("the window's pace, never answered")
            << false << 99 << 4 << u"no acknowledgement of port after 4 tries"_s;
    }
    void lostTriesOfAnItem() {
        QFETCH(bool, atOnce);
        QFETCH(int, lost);
        QFETCH(int, tries);
        QFETCH(QString, reason);
        EngineRig rig;
        PlayedModules played(rig.net);
        played.add(1, {127, 0, 0, 2});
        const int portBefore = played.modules[0].storedConfig().port;
        QList<qint64> portSentAt;
        played.lose = [&](const QByteArray& bytes) {
            if (bytes.size() <= 6 || quint8(bytes[6]) != commandByte(ConfigItem::Port))
                return false;
            portSentAt << rig.net.clock.now();
            return portSentAt.size() <= lost;
        };
        QVERIFY(rig.engines.bindReplyPort());
        ModuleWrite write(rig.engines, {{macOf(1), u"127.0.0.2"_s}, portItem("4001")},
                          atOnce ? AnswerPace::AtOnce : AnswerPace::ReplyTick);
        int lastTry = 0;
        connect(&write, &ModuleWrite::stepSent, [&](int, int, ConfigItem item, int tryNumber) {
            if (item == ConfigItem::Port)
                lastTry = tryNumber;
        });
        write.start();
        QVERIFY(played.runUntil([&] { return write.isFinished(); }, 5000));
        QCOMPARE(lastTry, tries);
        QCOMPARE(portSentAt.size(), tries);
        QCOMPARE_LT(portSentAt.last() - portSentAt.first(), rig.settings.times.itemStep);
        QCOMPARE(QString::fromStdString(write.verdict().reason), reason);
        QCOMPARE(write.verdict().pass(), reason.isEmpty());
        QCOMPARE(played.modules[0].storedConfig().port, reason.isEmpty() ? 4001 : portBefore);
    }

    // A read by MAC asks ten times in its 5 s: the record of the tenth
    // request still counts; with none answered the read fails having asked
    // ten times.
    void readOutlastsLostRequests_data() {
        QTest::addColumn<int>("lost");
        QTest::addColumn<bool>("record");
        QTest::newRow("five lost") << 5 << true;
        QTest::newRow("nine lost") << 9 << true;
        QTest::newRow("every request lost") << 99 << false;
    }
    void readOutlastsLostRequests() {
        QFETCH(int, lost);
        QFETCH(bool, record);
        EngineRig rig;
        PlayedModules played(rig.net);
        played.add(1, {127, 0, 0, 2});
        int asked = 0;
        played.lose = [&](const QByteArray& bytes) {
            return bytes.endsWith(QByteArray::fromHex("0AFFFFFFFF")) && ++asked <= lost;
        };
        QVERIFY(rig.engines.bindReplyPort());
        ModuleRead read(rig.engines, macOf(1));
        read.start();
        QVERIFY(played.runUntil([&] { return read.isFinished(); }, 6000));
        QCOMPARE(asked, std::min(lost + 1, 10));
        QCOMPARE(read.outcome().record.has_value(), record);
        QCOMPARE_LE(rig.net.clock.now(), qint64(waits::kModuleRead));
        if (!record)
            QCOMPARE(read.outcome().problem,
                     "no configuration record from " + macOf(1).toStdString() + " in 5 s");
    }

    // Reads in lanes: at most `parallel` requests out before any answer, each
    // outcome at its module's place whatever order they settle in, and the
    // silent module waited for side by side with the others.
    void readsGoInLanes_data() {
        QTest::addColumn<int>("parallel");
        QTest::newRow("one at a time") << 1;
        QTest::newRow("two at once") << 2;
        QTest::newRow("more lanes than modules") << 16;
    }
    void readsGoInLanes() {
        QFETCH(int, parallel);
        EngineRig rig;
        PlayedModules played(rig.net);
        for (int k = 2; k <= 5; ++k)
            played.add(k, {127, 0, 0, quint8(k)});
        QVERIFY(rig.engines.bindReplyPort());
        EngineHost first(rig.net, rig.settings);
        QVERIFY(first.engines().bindReplyPort());
        first.skipSettle();
        BatchRead batch(first, rig.settings, parallel, 3000);
        std::vector<std::size_t> order;
        connect(&batch, &BatchRead::settled, [&](std::size_t module) { order.push_back(module); });
        // The first MAC answers nobody's read.
        const QStringList macs{macOf(1), macOf(2), macOf(3), macOf(4), macOf(5)};
        // The modules a read request went to (by MAC) that have not settled.
        auto inFlight = [&] {
            QSet<int> asked;
            for (const QPointer<FakeUdpPort>& port : rig.net.udpPorts)
                if (port)
                    for (const SentDatagram& d : port->sent)
                        if (d.bytes.startsWith(QByteArray::fromHex("0190A00000")) &&
                            d.bytes.endsWith(QByteArray::fromHex("0AFFFFFFFF")))
                            asked.insert(quint8(d.bytes[5]));
            for (const std::size_t module : order)
                asked.remove(int(module) + 1);
            return int(asked.size());
        };
        batch.start(macs);
        QCOMPARE(inFlight(), std::min(parallel, 5));
        while (!batch.isFinished() && rig.net.clock.now() <= 20000) {
            const std::size_t before = order.size();
            played.answer();
            QCoreApplication::processEvents();
            QCOMPARE_LE(inFlight(), parallel);
            if (order.size() == before)
                rig.net.clock.advance(50);
        }
        QVERIFY(batch.isFinished());
        QCOMPARE(order.size(), std::size_t(5));
        QVERIFY(!batch.outcomes()[0].record);
        for (int k = 1; k < 5; ++k) {
            QVERIFY(batch.outcomes()[std::size_t(k)].record);
            QCOMPARE(
                QString::fromStdString(recordMacText(*batch.outcomes()[std::size_t(k)].record)),
                macs[k]);
        }
        // One at a time the silent module holds the others back; in lanes it does not.
        QCOMPARE(order.front() == 0, parallel == 1);
        QCOMPARE_LT(rig.net.clock.now(), 3100);
    }
};

QTEST_GUILESS_MAIN(BatchPaceTest)
#include "batch_pace_test.moc"
