// The sweep of a LAN where almost every host is absent: the PC and three
// modules each in a network namespace of their own on one bridge, and no one
// at all at the other 250 addresses of 10.77.0.x, so their ARP requests go
// unanswered and every probe to them costs its whole per-host time. Root
// only; the namespaces are removed again whatever happens.
#include "netns_emulator.h"
#include "netns_pc_sweep.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using rmt::test::LabEmulator;
using rmt::test::NetnsLab;
using rmt::test::PcSweepResult;
using rmt::test::RecordedMessage;

namespace {

// The lab puts its modules at 10.77.0.2, .126 and .250: the first host of
// the sweep, one in the middle and one near the end.
constexpr int kModules = 3;
constexpr int kStep = 124;
constexpr int kHostsToProbe = 253; // 2 to 254

} // namespace

class SweepAbsentHostsTest : public QObject {
    Q_OBJECT
private slots:
    void onlyTheModulesAreListedLongBeforeOneAtATime() {
        if (!NetnsLab::canRun())
            QSKIP(NetnsLab::kNeeds);
        NetnsLab lab(NetnsLab::processTag(u"a"_s), kModules, kStep);
        QVERIFY2(lab.modules().size() == kModules, qPrintable(lab.error()));
        LabEmulator emulator(lab.modules(), u"00-90-A0-00-00-01"_s);
        QVERIFY2(emulator.ready(),
                 "the module emulator did not get ready in the module namespaces");

        const PcSweepResult r =
            rmt::test::sweepInPc(lab, QCoreApplication::applicationFilePath(), u"10.77.0"_s);
        QVERIFY2(r.ran, qPrintable(r.failure));
        // The window's own defaults, not a shorter time that would hide the absent hosts' cost.
        QCOMPARE(r.hostTimeMs, 300);
        QCOMPARE(r.probesAtOnce, 64);
        QCOMPARE(r.boxes, (QList<RecordedMessage>{{u"scan completed！"_s, u"warning"_s}}));
        QCOMPARE(r.ips, (QStringList{u"10.77.0.2"_s, u"10.77.0.126"_s, u"10.77.0.250"_s}));
        QCOMPARE(r.macs, (QStringList{QString(), QString(), QString()}));
        QVERIFY2(r.status.startsWith(u"IP list：scan completed, 3 found in "_s),
                 qPrintable(r.status));

        // One probe at a time pays 300 ms for each of the 250 absent hosts:
        // about 76 s. Many at once must end in a tenth of that at most.
        const qint64 oneAtATimeMs = qint64(kHostsToProbe) * r.hostTimeMs;
        qInfo("sweep of %d hosts, %d absent: %lld ms (one at a time: about %lld ms)", kHostsToProbe,
              kHostsToProbe - kModules, r.elapsedMs, oneAtATimeMs);
        QVERIFY2(r.elapsedMs > 0 && r.elapsedMs < oneAtATimeMs / 10,
                 qPrintable(u"%1 ms"_s.arg(r.elapsedMs)));
        // The absent hosts were waited for, not dropped: four rounds of 64
        // probes at 300 ms cannot end sooner.
        QVERIFY2(r.elapsedMs >= 3 * r.hostTimeMs, qPrintable(u"%1 ms"_s.arg(r.elapsedMs)));
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], rmt::test::kPcSweepOption) == 0)
        return rmt::test::pcSweepMain(argc, argv);
    QApplication app(argc, argv);
    SweepAbsentHostsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sweep_absent_hosts_test.moc"
