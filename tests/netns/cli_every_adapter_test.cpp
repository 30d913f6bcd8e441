// reader-module-cli apply --every-adapter in a pc namespace with two
// bridges in two subnets (the default route on br1): the search goes out on
// both, and each module is written through the bridge it answered on,
// whichever of apply's lanes it goes in, and verified against what the
// emulator says it stores. Root only; nothing leaves the namespaces.
#include "netns_bridges.h"
#include "netns_emulator.h"
#include "netns_lab_apply.h"
#include "netns_timed_run.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::BridgeModule;
using rmt::test::NetnsLab;

namespace {

const QStringList kMacs{u"00-90-A0-00-00-01"_s, u"00-90-A0-00-00-02"_s};

// Frames that left the pc namespace's bridge so far.
qint64 txPackets(const QString& pcNamespace, const QString& bridge) {
    const rmt::test::TimedRun cat = rmt::test::runTimedInNamespace(
        pcNamespace, u"cat"_s, {u"/sys/class/net/%1/statistics/tx_packets"_s.arg(bridge)}, 5000);
    return cat.finished && cat.exitCode == 0 ? cat.output.trimmed().toLongLong() : -1;
}

} // namespace

class CliEveryAdapterTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!NetnsLab::canRun())
            QSKIP(NetnsLab::kNeeds);
    }

    // The first module of the file goes on the host that searched, the other
    // on a lane's host of its own: each order puts the module on br2, off
    // the default route, on the other one.
    void applyWritesEachThroughItsBridge_data() {
        QTest::addColumn<QList<int>>("order"); // the modules' indices, in file order
        QTest::newRow("br1's module first") << QList<int>{0, 1};
        QTest::newRow("br2's module first") << QList<int>{1, 0};
    }
    void applyWritesEachThroughItsBridge() {
        QFETCH(QList<int>, order);
        rmt::test::TwoBridgeLab lab(NetnsLab::processTag(u"ea"_s),
                                    {{1, u"10.1.0.2/24"_s}, {2, u"10.2.0.2/24"_s}});
        QVERIFY2(lab.error().isEmpty(), qPrintable(lab.error()));
        rmt::test::LabEmulator emulator(lab.modules(), kMacs[0]);
        QVERIFY2(emulator.ready(), qPrintable(emulator.error()));
        const QList<rmt::test::ApplyItems> items{rmt::test::applyItemsOf(1, u"10.1.0"_s),
                                                 rmt::test::applyItemsOf(2, u"10.2.0"_s)};
        QStringList fileMacs;
        QList<rmt::test::ApplyItems> fileItems;
        for (int i : order) {
            fileMacs << kMacs[i];
            fileItems << items[i];
        }
        QTemporaryDir dir;
        QFile file(dir.filePath(u"site.csv"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) &&
                file.write(rmt::test::applyCsv(fileMacs, fileItems)) > 0);
        file.close();

        const qint64 br2Before = txPackets(lab.pcNamespace(), u"br2"_s);
        const rmt::test::TimedRun run =
            rmt::test::runTimedInNamespace(lab.pcNamespace(), QStringLiteral(RMT_CLI_PROGRAM),
                                           {u"apply"_s, file.fileName(), u"--every-adapter"_s,
                                            u"--parallel"_s, u"2"_s, u"--json"_s},
                                           60'000);
        QVERIFY2(run.finished, "apply did not end within 60 s");
        const rmt::test::ApplyTally tally =
            rmt::test::judgeApply(run.output, kMacs, items, emulator.state());
        QVERIFY2(tally.notVerified.isEmpty(), qPrintable(tally.notVerified.join(u"; "_s)));
        QCOMPARE(tally.verified, 2);
        QCOMPARE(tally.falseSuccesses, 0);
        QCOMPARE(run.exitCode, 0);
        // br2's module heard its write on br2 (by the default route it would
        // have left on br1): beyond the search's first round there (to
        // 10.2.0.255 and 255.255.255.255; it ends 200 ms after both MACs
        // answered), at least the read first, the four items, Save and the
        // read-back.
        QCOMPARE_GE(txPackets(lab.pcNamespace(), u"br2"_s) - br2Before, 2 + 7);
    }
};

QTEST_GUILESS_MAIN(CliEveryAdapterTest)
#include "cli_every_adapter_test.moc"
