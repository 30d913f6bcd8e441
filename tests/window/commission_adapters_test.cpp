// The commissioning window on a PC that searches on two adapters, a module
// on each: every frame to a module goes out through the adapter it was seen
// via, and none through the other.
#include "app/commission/commission_window.h"
#include "app/widgets/control_names.h"
#include "played_modules.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using rmt::Adapter;
using rmt::CommissionTable;
using rmt::test::PlayedModules;

namespace {

const Adapter kEth1{u"eth1"_s, 2, u"10.1.2.3"_s, 24, u"10.1.2.255"_s};
const Adapter kEth2{u"eth2"_s, 3, u"10.2.0.1"_s, 16, u"10.2.255.255"_s};

// Module k (MAC 00-90-A0-00-00-0k) is on the interface kOn[k - 1].
constexpr std::array<int, 4> kOn{2, 3, 3, 2};

// "Search Device" on the "Search on" entry searchOn (0 "all adapters", 1
// eth1, 2 eth2): modules 1 (eth1) and 2 (eth2) listed on all adapters.
struct AdaptersFixture : rmt::test::WindowFixture {
    explicit AdaptersFixture(int searchOn = 0) {
        window.reset();
        net.adapterList = {kEth1, kEth2};
        rmt::NetSettings settings = rmt::test::testSettings();
        settings.everyAdapter = true;
        window = std::make_unique<rmt::Form1>(net, notices, settings);
        played.add(1, {10, 1, 2, 7});
        played.add(2, {10, 2, 0, 7});
        played.interfaces = {kOn.begin(), kOn.end()};
        controls().combo(u"SearchOn"_s).setCurrentIndex(searchOn);
        click(u"Command16"_s);
        searched = played.runUntil([&] { return !engines().searchOpen(); }, 5000);
        QObject::connect(&net.traffic(), &rmt::TrafficTap::observed, window.get(),
                         [this](const rmt::TrafficEvent& e) { note(e); });
        window->findChild<QAction*>(rmt::control::CommissionAction.toString())->trigger();
    }
    rmt::CommissionWindow& commission() { return window->commission(); }
    // Clicks `button` and runs until it is free again.
    bool press(QPushButton& button) {
        button.click();
        return played.runUntil([&] { return button.isEnabled(); }, 60000);
    }
    // The interface a frame to module k from the window's own hosts (not the
    // main window's reply port) went out through, into through[k - 1].
    void note(const rmt::TrafficEvent& e) {
        const int k = e.bytes.size() > 5 ? int(std::uint8_t(e.bytes[5])) : 0;
        if (e.direction == rmt::TrafficEvent::Direction::Sent &&
            e.channel == rmt::TrafficEvent::Channel::Udp &&
            e.localPort != rmt::test::testSettings().localPort && e.bytes.startsWith('\x01') &&
            k >= 1 && k <= int(kOn.size()))
            through[k - 1].insert(e.interfaceIndex);
    }

    QList<QSet<int>> through{kOn.size()};
    PlayedModules played{net};
    bool searched = false;
};

// The site file "Load file…" is given, written in `dir`.
QString siteFile(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(u"site.csv"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

} // namespace

class CommissionAdaptersTest : public QObject {
    Q_OBJECT
private slots:
    // "Write all" and "Save settings of the listed modules…" reach each
    // module through its own adapter; a module the search missed, asked by
    // its MAC through "Load file…", is written through the adapter it
    // answered on. Each write passes against what the module stores.
    void eachModuleThroughItsAdapter_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<int>("modules"); // those the job reaches
        QTest::newRow("Write all") << u"write"_s << 2;
        QTest::newRow("Save settings") << u"save settings"_s << 2;
        QTest::newRow("Load file, then Write all") << u"load"_s << 3;
    }
    void eachModuleThroughItsAdapter() {
        QFETCH(QString, job);
        QFETCH(int, modules);
        AdaptersFixture f;
        QVERIFY(f.searched);
        QCOMPARE(f.commission().table().rowCount(), 2);
        QTemporaryDir dir;
        if (job == u"save settings"_s) {
            f.notices.fileAnswer = dir.filePath(u"settings.jsonl"_s);
            QVERIFY(f.press(f.commission().saveSettingsButton()));
            QCOMPARE(f.commission().doneLabel().text(), u"2 of 2 saved"_s);
        } else {
            if (job == u"load"_s) {
                f.played.add(3, {10, 2, 0, 8}); // after the search: not listed
                f.notices.fileAnswer =
                    siteFile(dir, "mac,ip,mask,gateway,port,mode\n00-90-A0-00-00-01,,,,4001,\n"
                                  "00-90-A0-00-00-02,,,,4001,\n00-90-A0-00-00-03,,,,4001,\n");
                QVERIFY(!f.notices.fileAnswer.isEmpty());
                QVERIFY(f.press(f.commission().loadButton()));
                QCOMPARE(f.commission().table().rowCount(), 3);
                // The ask goes out on every adapter; the write that follows does not.
                f.through = QList<QSet<int>>(kOn.size());
            } else {
                for (int row = 0; row < 2; ++row)
                    f.commission().table().setNewValue(row, 3, u"4001"_s);
            }
            QVERIFY(f.press(f.commission().writeAllButton()));
            for (int row = 0; row < modules; ++row)
                QCOMPARE(
                    f.commission().table().index(row, CommissionTable::Result).data().toString(),
                    u"PASS"_s);
            for (int k = 0; k < modules; ++k)
                QCOMPARE(f.played.modules[std::size_t(k)].storedConfig().port, std::uint16_t(4001));
        }
        for (int k = 1; k <= modules; ++k)
            QCOMPARE(f.through[k - 1], QSet<int>{kOn[std::size_t(k - 1)]});
    }

    // "Load file…" asks by MAC for the file's modules the search did not
    // list on what "Search on" names now, searched on or chosen since: its
    // frames go out through that adapter only, and only the module on it
    // becomes a row.
    void theAskFollowsSearchOn_data() {
        QTest::addColumn<int>("searchedOn");
        QTest::addColumn<int>("chosenAfter"); // -1: the choice stays
        QTest::addColumn<int>("through");
        QTest::addColumn<QString>("found");
        QTest::newRow("searched on eth1") << 1 << -1 << kEth1.index << u"00-90-A0-00-00-04"_s;
        QTest::newRow("searched on eth2") << 2 << -1 << kEth2.index << u"00-90-A0-00-00-03"_s;
        QTest::newRow("all adapters searched, eth2 chosen after")
            << 0 << 2 << kEth2.index << u"00-90-A0-00-00-03"_s;
        QTest::newRow("eth1 searched, eth2 chosen after")
            << 1 << 2 << kEth2.index << u"00-90-A0-00-00-03"_s;
    }
    void theAskFollowsSearchOn() {
        QFETCH(int, searchedOn);
        QFETCH(int, chosenAfter);
        QFETCH(int, through);
        QFETCH(QString, found);
        AdaptersFixture f(searchedOn);
        QVERIFY(f.searched);
        const int listed = f.commission().table().rowCount();
        if (chosenAfter >= 0)
            f.controls().combo(u"SearchOn"_s).setCurrentIndex(chosenAfter);
        f.played.add(3, {10, 2, 0, 8}); // eth2, after the search: not listed
        f.played.add(4, {10, 1, 2, 8}); // eth1, likewise
        QTemporaryDir dir;
        f.notices.fileAnswer =
            siteFile(dir, "mac,ip,mask,gateway,port,mode\n"
                          "00-90-A0-00-00-03,,,,4001,\n00-90-A0-00-00-04,,,,4001,\n");
        QVERIFY(!f.notices.fileAnswer.isEmpty());
        f.through = QList<QSet<int>>(kOn.size());
        QVERIFY(f.press(f.commission().loadButton()));

        QCOMPARE(f.through[2], QSet<int>{through});
        QCOMPARE(f.through[3], QSet<int>{through});
        QCOMPARE(f.commission().table().rowCount(), listed + 1);
        QCOMPARE(f.commission().table().rows().back().mac, found);
    }
};

QTEST_MAIN(CommissionAdaptersTest)
#include "commission_adapters_test.moc"
