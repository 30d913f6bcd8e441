// Discovery with the real default broadcast 255.255.255.255 on a closed
// network of namespaces: every emulated module is listed with its own IP and
// MAC. Root only; the namespaces are removed again whatever happens.
#include "search_buttons.h"
#include "netns_emulator.h"
#include "netns_pc_discovery.h"

#include <QApplication>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using rmt::test::LabEmulator;
using rmt::test::NetnsLab;
using rmt::test::PcSideResult;
using rmt::test::RecordedMessage;

namespace {

// Makes one search per test from a window inside the pc namespace and compares the rows and
// message boxes it showed with what the lab should yield. The executable plays two parts: main
// runs the tests, or the window itself when the first argument is the pc-side option. Both tests
// hand self() to discoverInPc, so the same binary runs again on the pc side, and they judge the
// PcSideResult that comes back. Lab and emulator are locals, so no data row inherits another's
// namespaces.
constexpr int kModules = 3;

QString tag() {
    return NetnsLab::processTag(u"d"_s);
}

QString self() {
    return QCoreApplication::applicationFilePath();
}

} // namespace

class DiscoveryBroadcastTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!NetnsLab::canRun())
            QSKIP(NetnsLab::kNeeds);
    }

    void everyModuleListed_data() {
        rmt::test::addSearchButtonRows();
    }
    void everyModuleListed() {
        QFETCH(QString, button);
        QFETCH(QList<RecordedMessage>, boxes);
        NetnsLab lab(tag(), kModules);
        QVERIFY2(lab.modules().size() == kModules, qPrintable(lab.error()));
        LabEmulator emulator(lab.modules(), u"00-90-A0-00-00-01"_s);
        QVERIFY2(emulator.ready(),
                 "the module emulator did not get ready in the module namespaces");

        const PcSideResult result = rmt::test::discoverInPc(lab, self(), button);
        QVERIFY2(result.ran, qPrintable(result.failure));
        QList<QPair<QString, QString>> expected;
        // The last MAC byte is k + 1 as two hex digits: k = 2 gives 00-90-A0-00-00-03. toUpper
        // matters from k = 9 on, where 0a becomes 0A.
        for (int k = 0; k < kModules; ++k)
            expected.append({lab.modules()[k].address,
                             u"00-90-A0-00-00-%1"_s.arg(k + 1, 2, 16, QChar(u'0')).toUpper()});
        QList<QPair<QString, QString>> listed = result.rows;
        std::sort(listed.begin(), listed.end()); // rows stand in arrival order
        QCOMPARE(listed, expected);
        QCOMPARE(result.boxes, boxes);
    }

    // Without a route the request cannot go out: one clear box, no other.
    void noRouteIsToldOnce() {
        NetnsLab lab(tag(), 1);
        QVERIFY2(lab.modules().size() == 1, qPrintable(lab.error()));
        QVERIFY(lab.ipInPc({u"route"_s, u"del"_s, u"default"_s}));

        const PcSideResult result = rmt::test::discoverInPc(lab, self(), u"Command16"_s);
        QVERIFY2(result.ran, qPrintable(result.failure));
        QVERIFY(result.rows.isEmpty());
        QCOMPARE(result.boxes.size(), 1);
        QVERIFY2(result.boxes[0].text.contains(u"255.255.255.255 port 60000"_s),
                 qPrintable(result.boxes[0].text));
    }
};

int main(int argc, char** argv) {
    // Checked before a QApplication exists, because pcSideMain makes its own and a process may
    // hold only one.
    if (argc > 1 && qstrcmp(argv[1], rmt::test::kPcSideOption) == 0)
        return rmt::test::pcSideMain(argc, argv);
    QApplication app(argc, argv);
    DiscoveryBroadcastTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "discovery_broadcast_test.moc"
