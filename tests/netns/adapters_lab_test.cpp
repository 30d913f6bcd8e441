// A PC with several adapters: two bridges in two subnets and a third
// interface that is down, modules on both bridges and one on a factory
// address outside both. One search on every adapter lists each module once
// with the adapter it was seen via; a configuration write reaches a module
// through the bridge it was seen on and no other; the module on the factory
// address is marked and written by MAC. Root only; every frame stays in the
// namespaces the test makes and removes.
#include "engines/engine_parts.h"
#include "netns_bridges.h"
#include "netns_emulator.h"

#include "app/window/form1.h"
#include "controls_by_name.h"
#include "net/qt_net.h"
#include "recording_notices.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <QUdpSocket>

using namespace Qt::StringLiterals;
using rmt::test::BridgeModule;
using rmt::test::LabEmulator;
using rmt::test::NetnsLab;
using rmt::test::TwoBridgeLab;

namespace {

constexpr char kPcSide[] = "--adapters-pc-side";

const QList<BridgeModule> kModules{
    {1, u"10.1.0.2/24"_s}, {2, u"10.2.0.2/24"_s}, {2, u"192.168.1.100/24"_s}};
const QStringList kMacs{u"00-90-A0-00-00-01"_s, u"00-90-A0-00-00-02"_s, u"00-90-A0-00-00-03"_s};

qint64 txPackets(const QString& link) {
    QFile counter(u"/sys/class/net/%1/statistics/tx_packets"_s.arg(link));
    return counter.open(QIODevice::ReadOnly) ? counter.readAll().trimmed().toLongLong() : -1;
}

void waitWhile(const std::function<bool()>& busy, int ms) {
    const QDeadlineTimer deadline(ms);
    while (busy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Inside the pc namespace: the real window of a program started without
// --broadcast. "SCAN" on every adapter, the rows with their tooltips, then a
// write to each module named on the command line (MAC=new local address),
// with what left br1 and br2 meanwhile.
int pcSideMain(int argc, char** argv) {
    QApplication app(argc, argv);
    rmt::QtNetServices net;
    rmt::test::RecordingNotices notices;
    rmt::NetSettings settings;
    settings.everyAdapter = true;
    rmt::Form1 window(net, notices, settings);
    rmt::FormContext& form = window.context();
    rmt::test::Controls c(window);
    QTextStream out(stdout);

    QComboBox& on = c.combo(u"SearchOn"_s);
    for (int i = 0; i < on.count(); ++i)
        out << "choice\t" << on.itemText(i) << '\n';
    c.check(u"Check3"_s).click();
    c.button(u"Commands"_s).click();
    waitWhile([&] { return form.engines.parts().search.discoveryOpen(); }, 10'000);
    QListWidget& ips = c.list(u"ListIP"_s);
    QListWidget& macs = c.list(u"ListMAC"_s);
    for (int i = 0; i < ips.count(); ++i)
        out << "row\t" << ips.item(i)->text() << '\t' << macs.item(i)->text() << '\t'
            << ips.item(i)->toolTip() << '\n';

    for (int a = 2; a < argc; ++a) {
        const QStringList job = QString::fromLocal8Bit(argv[a]).split(u'=');
        int row = -1;
        for (int i = 0; i < macs.count(); ++i)
            if (macs.item(i)->text() == job[0])
                row = i;
        if (row < 0 || job.size() != 2) {
            out << "write\t" << job[0] << "\tnot listed\n";
            continue;
        }
        const QStringList parts = job[1].split(u'.');
        for (int p = 0; p < 4; ++p)
            c.text(u"IP%1"_s.arg(p + 1)).setText(parts[p]);
        const qint64 br1 = txPackets(u"br1"_s), br2 = txPackets(u"br2"_s);
        bool stopped = false;
        const auto stop = QObject::connect(&form.engines.parts().write, &rmt::ConfigWrite::stopped,
                                           [&] { stopped = true; });
        macs.setCurrentRow(row);
        c.button(u"peizhi"_s).click(); // "Connect"
        c.button(u"peizhi"_s).click(); // "CONFIG"
        waitWhile([&] { return !stopped && form.engines.parts().write.configStep() != -1; },
                  30'000);
        // The write is over once its read-back is: the lists are the user's again.
        waitWhile([&] { return !stopped && !ips.isEnabled(); }, 30'000);
        QObject::disconnect(stop);
        out << "write\t" << job[0] << '\t' << (stopped ? "stopped" : "done") << '\t'
            << txPackets(u"br1"_s) - br1 << '\t' << txPackets(u"br2"_s) - br2 << '\n';
    }
    for (const rmt::test::RecordedMessage& m : notices.messages)
        out << "box\t" << m.title << '\t' << m.text << '\n';
    return 0;
}

// Inside the pc namespace, with modules that do not answer: "Search Device"
// on every adapter, then again with port 60001 held by another socket; after
// each, what "Why no devices?" tells.
int pcSideWhyMain(int argc, char** argv) {
    QApplication app(argc, argv);
    rmt::QtNetServices net;
    rmt::test::RecordingNotices notices;
    rmt::NetSettings settings;
    settings.everyAdapter = true;
    rmt::Form1 window(net, notices, settings);
    rmt::FormContext& form = window.context();
    QTextStream out(stdout);
    const auto searchAndAsk = [&] {
        rmt::test::Controls(window).button(u"Command16"_s).click();
        waitWhile([&] { return form.engines.parts().search.discoveryOpen(); }, 10'000);
        rmt::test::Controls(window).button(u"NoDevicesWhy"_s).click();
    };
    searchAndAsk();
    QUdpSocket holder;
    if (!holder.bind(QHostAddress::AnyIPv4, settings.localPort))
        return 3;
    searchAndAsk();
    for (const rmt::test::RecordedMessage& m : notices.messages)
        out << "box\t" << m.title << '\t' << QString(m.text).replace(u'\n', u'|') << '\n';
    return 0;
}

QStringList runInPc(const QString& ns, const QStringList& arguments, QString* failure) {
    QProcess pc;
    pc.start(u"ip"_s,
             QStringList{u"netns"_s, u"exec"_s, ns, QCoreApplication::applicationFilePath(),
                         QString::fromLatin1(kPcSide)} +
                 arguments);
    if (!pc.waitForFinished(90'000)) {
        pc.kill();
        pc.waitForFinished(5000);
        *failure = u"the window in the pc namespace did not finish"_s;
        return {};
    }
    if (pc.exitStatus() != QProcess::NormalExit || pc.exitCode() != 0)
        *failure = u"the window in the pc namespace failed (%1): %2"_s.arg(pc.exitCode())
                       .arg(QString::fromUtf8(pc.readAllStandardError()));
    return QString::fromUtf8(pc.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class AdaptersLabTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!NetnsLab::canRun())
            QSKIP(NetnsLab::kNeeds);
    }

    void everyAdapterSearchedEachModuleWrittenThroughItsOwn() {
        TwoBridgeLab lab(NetnsLab::processTag(u"a"_s), kModules);
        QVERIFY2(lab.error().isEmpty(), qPrintable(lab.error()));
        LabEmulator emulator(lab.modules(), kMacs[0]);
        QVERIFY2(emulator.ready(),
                 "the module emulator did not get ready in the module namespaces");

        const QList<rmt::test::SimModuleState> before = emulator.state();
        QCOMPARE(before.size(), 3);

        QProcess pc;
        pc.start(u"ip"_s, {u"netns"_s, u"exec"_s, lab.pcNamespace(),
                           QCoreApplication::applicationFilePath(), QString::fromLatin1(kPcSide),
                           kMacs[1] + u"=10.2.0.50"_s, kMacs[2] + u"=10.2.0.60"_s});
        QVERIFY(pc.waitForFinished(90'000));
        const QString stderrText = QString::fromUtf8(pc.readAllStandardError());
        QVERIFY2(pc.exitStatus() == QProcess::NormalExit && pc.exitCode() == 0,
                 qPrintable(stderrText));
        QStringList choices, rows, writes, boxes;
        for (const QString& line :
             QString::fromUtf8(pc.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const QString kind = line.section(u'\t', 0, 0), rest = line.section(u'\t', 1);
            (kind == u"choice"_s  ? choices
             : kind == u"row"_s   ? rows
             : kind == u"write"_s ? writes
                                  : boxes)
                << rest;
        }

        // The down interface is not offered, nor loopback while others are up.
        QCOMPARE(choices,
                 (QStringList{u"all adapters"_s, u"br1 (10.1.0.1/24)"_s, u"br2 (10.2.0.1/24)"_s,
                              u"255.255.255.255"_s})); // and the one address, offered last
        // Each module once, although each answered the request at its bridge's
        // broadcast and at 255.255.255.255 there (rows stand in arrival order).
        rows.sort();
        QCOMPARE(rows, (QStringList{
                           u"10.1.0.2\t00-90-A0-00-00-01\tseen via br1 (10.1.0.1/24)"_s,
                           u"10.2.0.2\t00-90-A0-00-00-02\tseen via br2 (10.2.0.1/24)"_s,
                           u"192.168.1.100\t00-90-A0-00-00-03\tseen via br2 (10.2.0.1/24); other "
                           u"network: configure by MAC"_s}));
        QCOMPARE(boxes, QStringList{});

        // Both writes went out through br2 alone: not one frame left br1.
        QCOMPARE(writes.size(), 2);
        for (const QString& w : writes) {
            const QStringList f = w.split(u'\t');
            QCOMPARE(f.size(), 4);
            QCOMPARE(f[1], u"done"_s);
            QCOMPARE(f[2].toInt(), 0);
            QVERIFY2(f[3].toInt() > 0, qPrintable(w));
        }
        const QList<rmt::test::SimModuleState> state = emulator.state();
        QCOMPARE(state.size(), 3);
        QCOMPARE(state[0].stored, before[0].stored); // the module on br1 was not written
        QCOMPARE(state[1].stored.value(u"local"_s), u"10.2.0.50"_s);
        QCOMPARE(state[2].stored.value(u"local"_s), u"10.2.0.60"_s);
    }

    // Silent modules, then a held port: the boxes of the search as always,
    // and "Why no devices?" names what was tried and the likely cause.
    void whyNoDevicesOnRealSockets() {
        TwoBridgeLab lab(NetnsLab::processTag(u"w"_s), kModules.mid(0, 2)); // no emulator: silent
        QVERIFY2(lab.error().isEmpty(), qPrintable(lab.error()));
        QString failure;
        const QStringList boxes = runInPc(lab.pcNamespace(), {u"why"_s}, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes[0],
                 u"box\twarning\tFind no control network equipment, please new operation！"_s);
        QVERIFY2(boxes[1].startsWith(
                     u"box\tnotes\tNo module answered the search.|UDP port 60001 was bound"_s),
                 qPrintable(boxes[1]));
        for (const QString& part :
             {u"|Searched on br1 (10.1.0.1/24), broadcast 10.1.0.255.|"_s,
              u"|Sent the search to 255.255.255.255 through br2 (10.2.0.1/24).|"_s,
              u"|Nothing came in.|"_s, u"|1. Nothing came back on any adapter"_s})
            QVERIFY2(boxes[1].contains(part), qPrintable(boxes[1]));
        QVERIFY(!boxes[1].contains(u"eth3"_s)); // down: not searched
        QCOMPARE(
            boxes[2],
            u"box\twarning\tLocal UDP port 60001 is in use by another program; close it and search again."_s);
        QVERIFY2(
            boxes[3].contains(
                u"|1. UDP port 60001 is held by another program: close it and search again."_s),
            qPrintable(boxes[3]));
    }
};

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], kPcSide) == 0 && qstrcmp(argv[2], "why") == 0)
        return pcSideWhyMain(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kPcSide) == 0)
        return pcSideMain(argc, argv);
    QApplication app(argc, argv);
    AdaptersLabTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "adapters_lab_test.moc"
