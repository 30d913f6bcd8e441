// Tools -> "Commission…" on the in-memory net: five listed modules, two of
// them at one address, one that keeps another value than it acknowledged and
// one that does not answer.
#include "app/commission_window.h"
#include "app/control_names.h"
#include "played_modules.h"
#include "window_fixture.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using rmt::CommissionTable;
using rmt::CommissionWindow;
using rmt::test::PlayedModules;

namespace {

// Listed as a search leaves them: MAC 00-90-A0-00-00-0k at these addresses.
constexpr std::array<std::array<std::uint8_t, 4>, 5> kAddresses{
    {{127, 0, 0, 2}, {127, 0, 0, 3}, {127, 0, 0, 3}, {127, 0, 0, 5}, {127, 0, 0, 6}}};

QString mac(int k) {
    return u"00-90-A0-00-00-0%1"_s.arg(k);
}

struct CommissionFixture : rmt::test::WindowFixture {
    CommissionFixture() : WindowFixture(rmt::test::testSettings()) {
        for (std::size_t i = 0; i < kAddresses.size(); ++i) {
            controls().list(rmt::control::ListIP).addItem(PlayedModules::ipText(kAddresses[i]));
            controls().list(rmt::control::ListMAC).addItem(mac(int(i) + 1));
        }
        window->findChild<QAction*>(rmt::control::CommissionAction.toString())->trigger();
    }
    CommissionWindow& commission() { return window->commission(); }
    CommissionTable& table() { return commission().table(); }
    QStringList column(int column) {
        QStringList texts;
        for (int row = 0; row < table().rowCount(); ++row)
            texts << table().index(row, column).data().toString();
        return texts;
    }
    // Every datagram the commissioning hosts sent.
    qsizetype sentByHosts() {
        qsizetype count = 0;
        for (const auto& port : net.udpPorts)
            if (port && port != net.udpPorts.first())
                count += port->sent.size();
        return count;
    }
    void assign(const QString& first) {
        commission().firstAddress().setText(first);
        commission().assignButton().click();
    }

    PlayedModules played{net};
};

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class CommissionWindowTest : public QObject {
    Q_OBJECT
private slots:
    void listsTheDeviceList() {
        CommissionFixture f;
        QVERIFY(f.commission().isVisible());
        QCOMPARE(f.column(CommissionTable::Mac),
                 (QStringList{mac(1), mac(2), mac(3), mac(4), mac(5)}));
        QCOMPARE(f.column(CommissionTable::CurrentIp).value(2), u"127.0.0.3"_s);
        for (QWidget* control : f.commission().findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || control->objectName().startsWith(u"qt_"_s))
                continue;
            QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(qobject_cast<QLabel*>(control) || !control->accessibleName().isEmpty(),
                     qPrintable(control->objectName()));
        }
    }

    // Ticked rows in order from the first address, past every address in use.
    void assignSkipsAddressesInUse_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("newIps");
        QTest::addColumn<bool>("complains");
        QTest::newRow("from .2") << u"127.0.0.2"_s
                                 << QStringList{u"127.0.0.4"_s, u"127.0.0.7"_s, u"127.0.0.8"_s,
                                                u"127.0.0.9"_s, QString()}
                                 << false;
        QTest::newRow("the /24 runs out")
            << u"127.0.0.253"_s
            << QStringList{u"127.0.0.253"_s, u"127.0.0.254"_s, QString(), QString(), QString()}
            << true;
        QTest::newRow("no address") << u"127.0.0"_s << QStringList(5) << true;
    }
    void assignSkipsAddressesInUse() {
        QFETCH(QString, first);
        QFETCH(QStringList, newIps);
        QFETCH(bool, complains);
        CommissionFixture f;
        f.table().setTicked(4, false);
        f.assign(first);
        QCOMPARE(f.column(CommissionTable::NewIp), newIps);
        QCOMPARE(f.notices.messages.size(), complains ? 1 : 0);
    }

    // What Save file writes, Load file reads back; a MAC not listed is told.
    void loadAndSaveRoundTrip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("unlistedLine");
        QTest::newRow("CSV") << u"site.csv"_s << QByteArray("00-90-A0-00-00-63,127.0.0.99,,,,\n");
        QTest::newRow("JSON") << u"site.jsonl"_s
                              << QByteArray(
                                     "{\"mac\":\"00-90-A0-00-00-63\",\"ip\":\"127.0.0.99\"}\n");
    }
    void loadAndSaveRoundTrip() {
        QFETCH(QString, name);
        QFETCH(QByteArray, unlistedLine);
        CommissionFixture f;
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(name);
        const std::array<QString, 5> first{u"127.0.0.20"_s, u"255.255.0.0"_s, QString(), u"50001"_s,
                                           u"udp-server"_s};
        for (int i = 0; i < 5; ++i)
            f.table().setNewValue(0, i, first[std::size_t(i)]);
        f.table().setNewValue(2, 2, u"127.0.0.1"_s);
        f.commission().saveButton().click();
        if (name.endsWith(u".csv"_s))
            QVERIFY(
                readFile(f.notices.fileAnswer).startsWith(u"mac,ip,mask,gateway,port,mode\n"_s));

        for (int row = 0; row < 5; ++row)
            for (int i = 0; i < 5; ++i)
                f.table().setNewValue(row, i, u"127.0.0.77"_s);
        f.commission().loadButton().click();
        QVERIFY2(f.notices.messages.isEmpty(), qPrintable(f.notices.messages.value(0).text));
        QCOMPARE(f.table().rows()[0].newValues, first);
        QCOMPARE(
            f.table().rows()[2].newValues,
            (std::array<QString, 5>{QString(), QString(), u"127.0.0.1"_s, QString(), QString()}));
        QCOMPARE(f.table().rows()[1].newValues[0], u"127.0.0.77"_s); // not in the file

        QFile file(f.notices.fileAnswer);
        QVERIFY(file.open(QIODevice::Append));
        file.write(unlistedLine);
        file.close();
        f.commission().loadButton().click();
        QCOMPARE(f.notices.messages.size(), 1);
        QVERIFY2(f.notices.messages[0].text.contains(u"not loaded: 00-90-A0-00-00-63"_s),
                 qPrintable(f.notices.messages[0].text));
        QCOMPARE(f.table().rowCount(), 5);
    }

    // The preview lists every change and its warnings; Cancel sends nothing,
    // and one new address for two rows is refused before any question.
    void previewCancelAndConflict() {
        CommissionFixture f;
        f.table().setTicked(4, false);
        f.assign(u"127.0.0.2"_s);
        f.table().setNewValue(0, 0, u"127.0.0.6"_s); // the unticked fifth module's address
        f.table().setNewValue(1, 3, u"4001"_s);
        f.notices.answer = false;
        f.commission().writeAllButton().click();
        QCOMPARE(f.notices.questions.size(), 1);
        const QString preview = f.notices.questions[0].text;
        QVERIFY2(preview.contains(mac(1) + u": ip 127.0.0.2 -> 127.0.0.6\n"_s),
                 qPrintable(preview));
        QVERIFY(preview.contains(mac(2) + u": ip 127.0.0.3 -> 127.0.0.7, port -> 4001\n"_s));
        QVERIFY(preview.contains(mac(4) + u": ip 127.0.0.5 -> 127.0.0.9\n"_s));
        QVERIFY(!preview.contains(mac(5) + u": ip"_s));
        QVERIFY(preview.contains(
            mac(1) + u": warning: the new IP 127.0.0.6 is already the address of "_s + mac(5)));
        QCOMPARE(preview.count(u"warning:"_s), 1);
        QCOMPARE(f.sentByHosts(), 0);
        QCOMPARE(f.column(CommissionTable::Result), QStringList(5));

        f.table().setNewValue(2, 0, u"127.0.0.6"_s);
        f.notices.answer = true;
        f.commission().writeAllButton().click();
        QCOMPARE(f.notices.questions.size(), 1);
        QCOMPARE(f.notices.messages.size(), 1);
        QVERIFY2(f.notices.messages[0].text.startsWith(u"Nothing was written."_s),
                 qPrintable(f.notices.messages[0].text));
        QVERIFY(f.notices.messages[0].text.contains(u"127.0.0.6"_s));
        QCOMPARE(f.sentByHosts(), 0);
    }

    // PASS only where the read-back shows every value written.
    void writeAllGivesEachVerdict() {
        CommissionFixture f;
        for (std::size_t k = 1; k <= 4; ++k)
            f.played.add(int(k), kAddresses[k - 1]);
        f.played.modules[3].faults().set(
            {rmt::sim::FaultKind::SavesOther, rmt::sim::Request::LocalIp, 0});
        f.assign(u"127.0.0.2"_s);
        for (int row = 0; row < 5; ++row)
            f.table().setNewValue(row, 3, u"4001"_s);
        QStringList progress;
        QList<int> progressRows;
        connect(&f.table(), &QAbstractItemModel::dataChanged, this, [&](const QModelIndex& at) {
            if (at.column() != CommissionTable::Result)
                return;
            progress << at.data().toString();
            progressRows << at.row();
        });
        // The place in `progress` of row's first text that starts so.
        const auto first = [&](int row, const QString& start) {
            for (qsizetype i = 0; i < progress.size(); ++i)
                if (progressRows[i] == row && progress[i].startsWith(start))
                    return i;
            return qsizetype(-1);
        };
        QStringList counts;
        f.commission().writeAllButton().click();
        QVERIFY(!f.commission().writeAllButton().isEnabled());
        QVERIFY(f.played.runUntil(
            [&] {
                if (counts.value(counts.size() - 1) != f.commission().doneLabel().text())
                    counts << f.commission().doneLabel().text();
                return f.commission().writeAllButton().isEnabled();
            },
            180000));

        const QStringList results = f.column(CommissionTable::Result);
        QCOMPARE(results.mid(0, 3), (QStringList{u"PASS"_s, u"PASS"_s, u"PASS"_s}));
        QVERIFY2(results[3].startsWith(u"FAIL: read back differs"_s), qPrintable(results[3]));
        QVERIFY2(results[4].startsWith(u"FAIL: "_s), qPrintable(results[4]));
        QCOMPARE(counts.first(), u"0 of 5 done"_s);
        QCOMPARE(counts.last(), u"5 of 5 done"_s);
        for (qsizetype i = 1; i < counts.size(); ++i)
            QVERIFY(counts[i - 1].section(u' ', 0, 0).toInt() <
                    counts[i].section(u' ', 0, 0).toInt());
        QVERIFY(progress.contains(u"item 1 of 3: Local IP"_s));
        QVERIFY(progress.contains(u"waiting"_s));
        // Other addresses at once; the two at 127.0.0.3 one after the other.
        QVERIFY(first(3, u"item 1"_s) >= 0 && first(1, u"PASS"_s) >= 0);
        QVERIFY(first(3, u"item 1"_s) < first(0, u"PASS"_s));
        QVERIFY(first(1, u"PASS"_s) < first(2, u"item 1"_s));
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& stored = f.played.modules[k].storedConfig();
            QCOMPARE(PlayedModules::ipText(stored.localIp), f.table().rows()[k].newIp());
            QCOMPARE(stored.port, 4001);
        }
        QCOMPARE(PlayedModules::ipText(f.played.modules[3].storedConfig().localIp),
                 u"127.0.0.10"_s); // not the 127.0.0.9 it acknowledged

        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(u"report.csv"_s);
        f.commission().saveReportButton().click();
        const QStringList lines = readFile(f.notices.fileAnswer).split(u'\n');
        QCOMPARE(lines.value(0), u"mac,old ip,new ip,result,reason"_s);
        QCOMPARE(lines.value(1), mac(1) + u",127.0.0.2,127.0.0.4,PASS,"_s);
        QCOMPARE(lines.value(3), mac(3) + u",127.0.0.3,127.0.0.8,PASS,"_s);
        QVERIFY(lines.value(4).startsWith(mac(4) + u",127.0.0.5,127.0.0.9,FAIL,"_s));
        QVERIFY(lines.value(4).contains(u"127.0.0.10"_s));
        QVERIFY(lines.value(5).startsWith(mac(5) + u",127.0.0.6,127.0.0.10,FAIL,"_s));
    }
};

QTEST_MAIN(CommissionWindowTest)
#include "commission_window_test.moc"
