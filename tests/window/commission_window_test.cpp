// Tools -> "Commission…" on the in-memory net: five listed modules, two of
// them at one address, one that keeps another value than it acknowledged and
// one that does not answer.
#include "app/commission/commission_file.h"
#include "app/commission/commission_window.h"
#include "app/widgets/control_names.h"
#include "app/window/listed_modules.h"
#include "app/window/row_marks.h"
#include "model/config_record.h"
#include "played_modules.h"
#include "protocol/work_modes.h"
#include "site/apply_file.h"
#include "site/csv_text.h"
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using rmt::CommissionTable;
using rmt::CommissionWindow;
using rmt::test::PlayedModules;

namespace {

// Listed as a search leaves them: MAC 00-90-A0-00-00-0k at these addresses.
constexpr std::array<std::array<std::uint8_t, 4>, 5> kAddresses{
    {{127, 0, 0, 2}, {127, 0, 0, 3}, {127, 0, 0, 3}, {127, 0, 0, 5}, {127, 0, 0, 6}}};

// Builds the MAC of listed module k, which is its place in kAddresses plus one. The zero before %1
// is fixed, so k must stay between 1 and 9; 10 would give a last group of three digits.
QString mac(int k) {
    return u"00-90-A0-00-00-0%1"_s.arg(k);
}

// Fills the main window's device list by hand and opens the commissioning window on it. No module
// is played yet, so a listed address stays silent until the test adds a module for it with
// played.add. Each test uses that to choose who answers.
struct CommissionFixture : rmt::test::WindowFixture {
    CommissionFixture() : WindowFixture(rmt::test::testSettings()) {
        // The two lists belong together by row: entry i of ListIP and entry i of ListMAC are one
        // module. Both must therefore grow in the same step and in the same order.
        for (std::size_t i = 0; i < kAddresses.size(); ++i) {
            controls().list(rmt::control::ListIP).addItem(PlayedModules::ipText(kAddresses[i]));
            controls().list(rmt::control::ListMAC).addItem(mac(int(i) + 1));
        }
        // Triggered only after both lists are filled, because opening the window is what takes the
        // listed modules over as table rows.
        window->findChild<QAction*>(rmt::control::CommissionAction.toString())->trigger();
    }
    CommissionWindow& commission() { return window->commission(); }
    CommissionTable& table() { return commission().table(); }
    // Gives the shown text of one column from top to bottom. A cell without text gives an empty
    // string, so a blank column of five rows equals QStringList(5).
    QStringList column(int column) {
        QStringList texts;
        for (int row = 0; row < table().rowCount(); ++row)
            texts << table().index(row, column).data().toString();
        return texts;
    }
    // Every datagram the commissioning hosts sent.
    qsizetype sentByHosts() {
        // The first UDP port is left out because it is the main window's own; empty entries are
        // skipped. The sum covers only the ports that exist now, so it can fall again once a run
        // has ended and its sockets are gone.
        qsizetype count = 0;
        for (const auto& port : net.udpPorts)
            if (port && port != net.udpPorts.first())
                count += port->sent.size();
        return count;
    }
    // Goes through the field and the button as a user would, so only ticked rows get an address. A
    // complaint about the text lands in notices.messages.
    void assign(const QString& first) {
        commission().firstAddress().setText(first);
        commission().assignButton().click();
    }

    // Writes every ticked row until "Write all" is free again.
    bool writeAll() {
        // The preview question is answered by notices.answer within the click, so a test that
        // wants a real write must not have set it to false. A true result only says that the
        // button is free again, not that a module passed; the verdicts are in the Result column.
        commission().writeAllButton().click();
        return played.runUntil([&] { return commission().writeAllButton().isEnabled(); }, 180000);
    }
    // Uses the same action as the constructor, so the rows are matched against the device list as
    // it stands now. A test that has changed ListIP and ListMAC calls this to bring the change
    // into the table.
    void reopen() {
        window->findChild<QAction*>(rmt::control::CommissionAction.toString())->trigger();
    }

    // Built on the net of the base class, which exists before any member here. Its modules are
    // indexed in the order they were added, not by module number: after a lone add(6, ...) module
    // 6 is modules[0].
    PlayedModules played{net};
};

// Gives the name a save dialog is expected to suggest: stem, hyphen, the current day in ISO form,
// then the extension.
QString today(const QString& stem, const QString& extension) {
    return u"%1-%2.%3"_s.arg(stem, QDate::currentDate().toString(Qt::ISODate), extension);
}

// Module 1 moved from 127.0.0.2 to 127.0.0.4, and failed for `reason`.
rmt::CommissionRow failedRow(const QString& reason) {
    // Builds a row without any window, for the tests that call reportText directly. With written
    // set and a reason present, the report is expected to give FAIL and put the reason in its last
    // cell.
    rmt::CommissionRow row;
    row.mac = mac(1);
    row.currentIp = u"127.0.0.2"_s;
    row.newIp() = u"127.0.0.4"_s;
    row.reason = reason;
    row.written = true;
    return row;
}

// A file that cannot be opened gives an empty text, so a test that looks for content fails at its
// own check instead of stopping here.
QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Joins four address parts, as ConfigInputs holds them, into dotted text that can be compared with
// PlayedModules::ipText.
QString joined(const std::array<std::string, 4>& parts) {
    return QString::fromStdString(parts[0] + "." + parts[1] + "." + parts[2] + "." + parts[3]);
}

// The ListIP texts of the main window.
QStringList listedIps(CommissionFixture& f) {
    // Reads the list widget itself and not the commissioning table, so a test sees what the main
    // window shows after a run.
    QStringList ips;
    for (int row = 0; row < f.controls().list(rmt::control::ListIP).count(); ++row)
        ips << f.controls().list(rmt::control::ListIP).item(row)->text();
    return ips;
}

} // namespace

// Every test builds its own fixture, so no rows, results or notices carry over. Answers to
// questions and file dialogs are put into f.notices before the click that asks for them, and what
// was asked or told is read from there afterwards. Work that waits for modules moves on only
// inside played.runUntil, whose limits are in milliseconds. A function ending in _data supplies
// the rows for the test of the same name.
class CommissionWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Checks that the rows keep the order of the device list, and that every named control
    // explains itself with a tooltip and, for screen readers, an accessible name.
    void listsTheDeviceList() {
        CommissionFixture f;
        QVERIFY(f.commission().isVisible());
        QCOMPARE(f.column(CommissionTable::Mac),
                 (QStringList{mac(1), mac(2), mac(3), mac(4), mac(5)}));
        // Row 2 is the second module at .3. Two modules at one address keep a row each, because
        // they differ in MAC.
        QCOMPARE(f.column(CommissionTable::CurrentIp).value(2), u"127.0.0.3"_s);
        // Children without an object name and those whose name starts with qt_ are parts that Qt
        // makes itself, such as a scroll area's viewport, so they are not held to the rule.
        for (QWidget* control : f.commission().findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || control->objectName().startsWith(u"qt_"_s))
                continue;
            // A label needs only the tooltip, since its own text is what a screen reader reads.
            // The object name is the failure message, so a control added without these texts is
            // named at once.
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
        // In use are .2, .3, .5 and .6. Counting up from .2, the first free address is .4 for row
        // 0, then .7, .8 and .9 for rows 1 to 3. Row 4 is unticked and gets none, yet its own .6
        // is still passed over.
        QTest::newRow("from .2") << u"127.0.0.2"_s
                                 << QStringList{u"127.0.0.4"_s, u"127.0.0.7"_s, u"127.0.0.8"_s,
                                                u"127.0.0.9"_s, QString()}
                                 << false;
        // Only .253 and .254 are left, since .255 is the broadcast address of the /24. Rows 2 and
        // 3 stay empty, and one message tells of it; row 4 is empty because it is not ticked.
        QTest::newRow("the /24 runs out")
            << u"127.0.0.253"_s
            << QStringList{u"127.0.0.253"_s, u"127.0.0.254"_s, QString(), QString(), QString()}
            << true;
        // Three parts are no address, so no row gets a value and a single message is expected.
        QTest::newRow("no address") << u"127.0.0"_s << QStringList(5) << true;
    }
    void assignSkipsAddressesInUse() {
        QFETCH(QString, first);
        QFETCH(QStringList, newIps);
        QFETCH(bool, complains);
        CommissionFixture f;
        // Unticked before the assignment, which looks at the ticks at the moment of the click.
        f.table().setTicked(4, false);
        f.assign(first);
        QCOMPARE(f.column(CommissionTable::NewIp), newIps);
        QCOMPARE(f.notices.messages.size(), complains ? 1 : 0);
    }

    // What Save file writes, Load file reads back; a MAC not listed is told.
    void loadAndSaveRoundTrip_data() {
        // The unlisted line ends in 63, a MAC that no row has, and is written in the format of its
        // file so that it can be appended to what Save wrote.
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
        // The order is that of newValues: IP, mask, gateway, port, mode. The gateway is left empty
        // on purpose, so the round trip also covers a gap in the middle of a row.
        const std::array<QString, 5> first{u"127.0.0.20"_s, u"255.255.0.0"_s, QString(), u"50001"_s,
                                           u"udp-server"_s};
        for (int i = 0; i < 5; ++i)
            f.table().setNewValue(0, i, first[std::size_t(i)]);
        // Row 2 gets a gateway and nothing else, so a row with a single value must survive the
        // file as well.
        f.table().setNewValue(2, 2, u"127.0.0.1"_s);
        f.commission().saveButton().click();
        if (name.endsWith(u".csv"_s))
            QVERIFY(
                readFile(f.notices.fileAnswer).startsWith(u"mac,ip,mask,gateway,port,mode\n"_s));

        // Every cell is overwritten with a value the file does not hold. After the load, a cell
        // that still shows .77 was not touched, and one that shows anything else came from the
        // file.
        for (int row = 0; row < 5; ++row)
            for (int i = 0; i < 5; ++i)
                f.table().setNewValue(row, i, u"127.0.0.77"_s);
        // All MACs of this file are listed, so nothing has to be asked over the net and the values
        // are in the table as soon as the click returns.
        f.commission().loadButton().click();
        QVERIFY2(f.notices.messages.isEmpty(), qPrintable(f.notices.messages.value(0).text));
        QCOMPARE(f.table().rows()[0].newValues, first);
        // The four values row 2 never had come back empty instead of as .77: a row found in the
        // file is replaced as a whole, including its blanks. Row 1 had no new value when saved, so
        // it is missing from the file and keeps .77.
        QCOMPARE(
            f.table().rows()[2].newValues,
            (std::array<QString, 5>{QString(), QString(), u"127.0.0.1"_s, QString(), QString()}));
        QCOMPARE(f.table().rows()[1].newValues[0], u"127.0.0.77"_s); // not in the file

        // Appends to the saved file, so the second load meets listed modules and one unlisted
        // module in the same file.
        QFile file(f.notices.fileAnswer);
        QVERIFY(file.open(QIODevice::Append));
        file.write(unlistedLine);
        // Closing writes out what is still buffered; the load opens the file by its name and would
        // otherwise miss the new line.
        file.close();
        f.commission().loadButton().click();
        // The module the list lacks is asked by its MAC first, for 3 s.
        QVERIFY(f.played.runUntil([&] { return !f.notices.messages.isEmpty(); }, 4000));
        QCOMPARE(f.notices.messages.size(), 1);
        QVERIFY2(f.notices.messages[0].text.contains(u"not loaded: 00-90-A0-00-00-63"_s),
                 qPrintable(f.notices.messages[0].text));
        // The MAC that nobody answered for is only reported; it must not leave a row behind.
        QCOMPARE(f.table().rowCount(), 5);
    }

    // A module of the file that the list lacks is asked by its MAC, every
    // 500 ms for 3 s: one that answers becomes a row at the address it
    // answered from and is written as the others; one that does not is told
    // as not loaded once the 3 s are over.
    void loadAsksTheUnlistedByMac() {
        // Module 6 is played but not in the device list, and the MAC ending in 63 is neither. The
        // header of the file names only two columns, so the load must go by the header and not by
        // a fixed layout.
        CommissionFixture f;
        f.played.add(6, {127, 0, 0, 7});
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(u"site.csv"_s);
        QFile file(f.notices.fileAnswer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mac,port\n00-90-A0-00-00-06,4006\n00-90-A0-00-00-63,4099\n");
        file.close();
        f.commission().loadButton().click();
        // The button stays disabled while the modules are being asked, so a second load cannot
        // start in the middle of the first.
        QVERIFY(!f.commission().loadButton().isEnabled());
        // A false result means that 2900 ms passed without a message. Together with the next wait
        // of 200 ms this pins the end of the asking between 2900 and 3100 ms.
        QVERIFY(!f.played.runUntil([&] { return !f.notices.messages.isEmpty(); }, 2900));
        // Module 6 has had time to answer by now, yet the table is unchanged: new rows are added
        // when the asking is over, not one by one.
        QCOMPARE(f.table().rowCount(), 5);
        QVERIFY(f.played.runUntil([&] { return !f.notices.messages.isEmpty(); }, 200));
        QVERIFY(f.commission().loadButton().isEnabled());
        QCOMPARE(f.notices.messages.size(), 1);
        QVERIFY2(f.notices.messages[0].text.contains(u"not loaded: 00-90-A0-00-00-63"_s),
                 qPrintable(f.notices.messages[0].text));
        // The message names only the module that stayed silent, not the one that became a row.
        QVERIFY(!f.notices.messages[0].text.contains(mac(6)));
        QCOMPARE(f.table().rowCount(), 6);
        QCOMPARE(f.table().rows()[5].mac, mac(6));
        QCOMPARE(f.table().rows()[5].currentIp, u"127.0.0.7"_s);
        QCOMPARE(f.table().rows()[5].newValues[3], u"4006"_s);

        // Leaves the new row as the only ticked one, so the run below writes module 6 alone. The
        // test never ticks row 5, so a row added by a load must arrive ticked.
        for (int row = 0; row < 5; ++row)
            f.table().setTicked(row, false);
        f.commission().writeAllButton().click();
        QVERIFY(
            f.played.runUntil([&] { return f.commission().writeAllButton().isEnabled(); }, 20000));
        QCOMPARE(f.column(CommissionTable::Result).value(5), u"PASS"_s);
        QCOMPARE(f.played.modules[0].storedConfig().port, std::uint16_t(4006));
    }

    // The preview lists every change and its warnings; Cancel sends nothing,
    // and one new address for two rows is refused before any question.
    void previewCancelAndConflict() {
        // After the assignment rows 0 to 3 hold .4, .7, .8 and .9. Row 0 is then set to .6, the
        // address of a module that is not part of the write, which gives a warning but no refusal.
        CommissionFixture f;
        f.table().setTicked(4, false);
        f.assign(u"127.0.0.2"_s);
        f.table().setNewValue(0, 0, u"127.0.0.6"_s); // the unticked fifth module's address
        f.table().setNewValue(1, 3, u"4001"_s);
        // Answers the preview with no. The click returns with the question already asked and
        // declined.
        f.notices.answer = false;
        f.commission().writeAllButton().click();
        QCOMPARE(f.notices.questions.size(), 1);
        const QString preview = f.notices.questions[0].text;
        QVERIFY2(preview.contains(mac(1) + u": ip 127.0.0.2 -> 127.0.0.6\n"_s),
                 qPrintable(preview));
        // The port has no old value in front of the arrow, because the device list knows a
        // module's address but not its port. Row 1 also shows that several changes of a module
        // share one line.
        QVERIFY(preview.contains(mac(2) + u": ip 127.0.0.3 -> 127.0.0.7, port -> 4001\n"_s));
        QVERIFY(preview.contains(mac(4) + u": ip 127.0.0.5 -> 127.0.0.9\n"_s));
        QVERIFY(!preview.contains(mac(5) + u": ip"_s));
        QVERIFY(preview.contains(
            mac(1) + u": warning: the new IP 127.0.0.6 is already the address of "_s + mac(5)));
        // Moving to a free address gives no warning, so the count shows that rows 1 to 3 are not
        // warned about.
        QCOMPARE(preview.count(u"warning:"_s), 1);
        QCOMPARE(f.sentByHosts(), 0);
        QCOMPARE(f.column(CommissionTable::Result), QStringList(5));

        // Now rows 0 and 2 are both ticked and both want .6. Two modules of one run cannot end at
        // the same address, so this is refused and not merely warned about.
        f.table().setNewValue(2, 0, u"127.0.0.6"_s);
        // With the answer set to yes, the silence that follows can only come from the refusal. The
        // count of questions staying at 1 shows that the preview was not reached.
        f.notices.answer = true;
        f.commission().writeAllButton().click();
        QCOMPARE(f.notices.questions.size(), 1);
        QCOMPARE(f.notices.messages.size(), 1);
        QVERIFY2(f.notices.messages[0].text.startsWith(u"Nothing was written."_s),
                 qPrintable(f.notices.messages[0].text));
        QVERIFY(f.notices.messages[0].text.contains(u"127.0.0.6"_s));
        QCOMPARE(f.sentByHosts(), 0);
    }

    // A MAC listed at two addresses is two modules, and a write by MAC would
    // reach both: nothing is written while a row of it is ticked.
    void refusesAMacOnTwoModules() {
        // The second address for module 2 is added to the list passed to showModules and not to
        // the main window. The new addresses from .20 on do not collide, so the shared MAC is the
        // only ground for refusal.
        CommissionFixture f;
        std::vector<rmt::ListedModule> listed = rmt::listedModules(f.window->controls());
        listed.push_back({"127.0.0.9", mac(2).toStdString()});
        f.commission().showModules(listed);
        f.assign(u"127.0.0.20"_s);
        f.commission().writeAllButton().click();
        // The refusal comes before the preview: there is no question, just one message that names
        // the MAC and both addresses.
        QCOMPARE(f.notices.questions.size(), 0);
        QCOMPARE(f.notices.messages.size(), 1);
        const QString text = f.notices.messages[0].text;
        QVERIFY2(text.startsWith(u"Nothing was written."_s), qPrintable(text));
        QVERIFY2(text.contains(mac(2) + u" answers from 127.0.0.3 and 127.0.0.9"_s),
                 qPrintable(text));
        QCOMPARE(f.sentByHosts(), 0);
    }

    // PASS only where the read-back shows every value written.
    void writeAllGivesEachVerdict() {
        // Modules 1 to 3 behave, module 4 stores another address than it acknowledged, and module
        // 5 is never played and stays silent. That gives a PASS, a mismatch and a missing answer
        // in a single run.
        CommissionFixture f;
        for (std::size_t k = 1; k <= 4; ++k)
            f.played.add(int(k), kAddresses[k - 1]);
        // The fault touches only the Local IP request. The acknowledgement looks normal, so the
        // difference can come to light only when the record is read back.
        f.played.modules[3].faults().set(
            {rmt::sim::FaultKind::SavesOther, rmt::sim::Request::LocalIp, 0});
        // With all five rows ticked, the free addresses from .2 on are .4, .7, .8, .9 and .10, in
        // row order. The report lines further down rest on these values.
        f.assign(u"127.0.0.2"_s);
        for (int row = 0; row < 5; ++row)
            f.table().setNewValue(row, 3, u"4001"_s);
        // The two lists grow together: progress[i] is a text of the Result column and
        // progressRows[i] the row it belonged to. The order of entries is the order in which the
        // table changed, which the checks on parallel writing rely on.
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
            // Returns -1 when the row never showed such a text. A comparison by place is
            // meaningful only once both places are known to be 0 or more, since -1 would count as
            // earliest.
            for (qsizetype i = 0; i < progress.size(); ++i)
                if (progressRows[i] == row && progress[i].startsWith(start))
                    return i;
            return qsizetype(-1);
        };
        // Holds each new text of the count once, in the order shown. The first is taken right
        // after the click, before the net has run, or 0 of 5 could be missed.
        QStringList counts;
        f.commission().writeAllButton().click();
        QVERIFY(!f.commission().writeAllButton().isEnabled());
        counts << f.commission().doneLabel().text(); // the modules answer at once
        QVERIFY(f.played.runUntil(
            [&] {
                // Looks at the label each time the condition is evaluated and keeps the text only
                // if it differs from the last one kept.
                if (counts.value(counts.size() - 1) != f.commission().doneLabel().text())
                    counts << f.commission().doneLabel().text();
                return f.commission().writeAllButton().isEnabled();
            },
            180000));

        const QStringList results = f.column(CommissionTable::Result);
        QCOMPARE(results.mid(0, 3), (QStringList{u"PASS"_s, u"PASS"_s, u"PASS"_s}));
        // Module 4 fails because of what the read-back shows, although it acknowledged the write.
        // Module 5 fails for another reason, so only the word FAIL is checked for it.
        QVERIFY2(results[3].startsWith(u"FAIL: read back differs"_s), qPrintable(results[3]));
        QVERIFY2(results[4].startsWith(u"FAIL: "_s), qPrintable(results[4]));
        QCOMPARE(counts.first(), u"0 of 5 done"_s);
        QCOMPARE(counts.last(), u"5 of 5 done"_s);
        // The first word of the label is the number of finished modules; for 3 of 5 done it is 3.
        // It must rise from text to text and never repeat or fall back.
        for (qsizetype i = 1; i < counts.size(); ++i)
            QVERIFY(counts[i - 1].section(u' ', 0, 0).toInt() <
                    counts[i].section(u' ', 0, 0).toInt());
        QVERIFY(progress.contains(u"item 1 of 3: Local IP"_s));
        // Module 3 shows this while module 2, at the same address, is being written.
        QVERIFY(progress.contains(u"waiting"_s));
        // Other addresses at once; the two at 127.0.0.3 one after the other.
        QVERIFY(first(3, u"item 1"_s) >= 0 && first(1, u"PASS"_s) >= 0);
        // Module 4 begins its first item before module 1 has passed, so modules at different
        // addresses are written side by side.
        QVERIFY(first(3, u"item 1"_s) < first(0, u"PASS"_s));
        // Modules 2 and 3 are both at .3, so the second of them may begin only when the first has
        // its verdict.
        QVERIFY(first(1, u"PASS"_s) < first(2, u"item 1"_s));
        // Compares with what the simulated module has stored, not with what the window claims.
        // Modules 1 to 3 were added in row order, so index k is the same module in both.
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
        // The new IP column shows the .9 that was asked for, so .10 can only stand in the reason:
        // it tells which address the module really holds.
        QVERIFY(lines.value(4).contains(u"127.0.0.10"_s));
        QVERIFY(lines.value(5).startsWith(mac(5) + u",127.0.0.6,127.0.0.10,FAIL,"_s));
    }

    // The report's cells that a spreadsheet would take for a formula are
    // text; each line reads back to what the row holds.
    void reportGuardsFormulas_data() {
        // An apostrophe goes in front when the cell starts with an equals sign, plus, minus, at
        // sign, tab or carriage return. The carriage return needs quotes around the cell as well,
        // with the apostrophe inside them. A plain reason stays as it is.
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("cell");
        QTest::newRow("=") << u"=1+2+3+4"_s << u"'=1+2+3+4"_s;
        QTest::newRow("+") << u"+1"_s << u"'+1"_s;
        QTest::newRow("-") << u"-1"_s << u"'-1"_s;
        QTest::newRow("@") << u"@SUM(A1)"_s << u"'@SUM(A1)"_s;
        QTest::newRow("tab") << u"\t=1"_s << u"'\t=1"_s;
        QTest::newRow("CR") << u"\r=1"_s << u"\"'\r=1\""_s;
        QTest::newRow("plain") << u"read back differs"_s << u"read back differs"_s;
    }
    void reportGuardsFormulas() {
        QFETCH(QString, reason);
        QFETCH(QString, cell);
        // Cutting at the first line break drops the header and leaves the one data line with its
        // closing line break.
        const std::string text = rmt::reportText({failedRow(reason)});
        QCOMPARE(QString::fromStdString(text).section(u'\n', 1),
                 mac(1) + u",127.0.0.2,127.0.0.4,FAIL,"_s + cell + u"\n"_s);
        // The reader takes the apostrophe off again: the cell compares equal to the reason itself,
        // not to the guarded form. Writer and reader must therefore change together.
        const rmt::CsvTable table = rmt::parseCsv(text);
        QVERIFY(!table.error);
        QCOMPARE(QString::fromStdString(table.rows.at(1).cells.at(4)), reason);
    }

    // A reason with control characters, commas, quotes and a line break: the
    // report's cell writes the controls out and quotes the rest (RFC 4180),
    // and the line reads back as one row of five cells.
    void reportHoldsNoControls_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("cell");
        QTest::newRow("escape") << u"a\u001b[2Jb"_s << u"a\\x1b[2Jb"_s;
        QTest::newRow("bell, DEL") << u"a\u0007\u007f"_s << u"a\\x07\\x7f"_s;
        QTest::newRow("C1") << u"a\u009b2J"_s << u"a\\u009b2J"_s;
        QTest::newRow("comma, quote, line break")
            << u"x,\"y\"\r\nz\u001b"_s << u"\"x,\"\"y\"\"\r\nz\\x1b\""_s;
    }
    void reportHoldsNoControls() {
        QFETCH(QString, reason);
        QFETCH(QString, cell);
        const QString text = QString::fromStdString(rmt::reportText({failedRow(reason)}));
        QCOMPARE(text.section(u'\n', 1), mac(1) + u",127.0.0.2,127.0.0.4,FAIL,"_s + cell + u"\n"_s);
        // Line breaks are control characters too, so the permitted ones are taken out before the
        // search. Pairs go first, so a carriage return standing alone is left in and would be
        // found.
        const QString bare = QString(text).remove(u"\r\n"_s).remove(u'\n');
        QVERIFY2(std::none_of(bare.begin(), bare.end(),
                              [](QChar c) { return c.category() == QChar::Other_Control; }),
                 qPrintable(bare));
        // The cell with a line break spreads over two lines of text, but must still count as one
        // row: the header plus one makes two.
        const rmt::CsvTable table = rmt::parseCsv(text.toStdString());
        QVERIFY(!table.error);
        QCOMPARE(table.rows.size(), std::size_t(2));
        QCOMPARE(table.rows.at(1).cells.size(), std::size_t(5));
    }

    // Only a record that came, by the MAC it carries, is saved: a module that
    // does not answer and one that answers from its address in another's name
    // are named and left out. apply's reader takes the file back with the
    // values the modules hold, and so does "Load file…".
    void saveSettingsKeepsOnlyRecordsThatCame() {
        // Module 4 is never played and stays silent. Module 5 is played but its record will carry
        // another MAC, so two rows fail in different ways and three can be saved.
        CommissionFixture f;
        for (int k = 1; k <= 3; ++k)
            f.played.add(k, kAddresses[std::size_t(k) - 1]);
        // A copy is changed and handed back through setConfig. The values differ from each other,
        // so one that ended up in the wrong field would show when the file is read back.
        rmt::sim::ModuleConfig held = f.played.modules[1].storedConfig();
        held.port = 4001;
        held.workMode = 2; // UDP server
        held.subnetMask = {255, 255, 0, 0};
        held.remoteIp = {127, 0, 0, 9};
        held.dhcp = 1;
        held.userName = "site";
        held.password = "s3cret";
        f.played.modules[1].setConfig(held);
        // This becomes modules[3], not modules[4], since module 4 was not added. The first three
        // indices still match the rows, which the comparison with the file relies on.
        f.played.add(5, kAddresses[4]);
        // Changes only frames of module 5 that have the size of a configuration record; all other
        // frames pass untouched. The replacement has the same settings and address, but the
        // identity of module 9.
        f.played.alter = [](const rmt::sim::Module& module, rmt::ByteFrame bytes) {
            if (module.identity().mac[5] != 5 || bytes.size() != rmt::sim::kConfigRecordSize)
                return bytes;
            return rmt::sim::configRecord(module.storedConfig(),
                                          rmt::sim::numberedIdentity(9, module.identity().ip));
        };
        QTemporaryDir dir;
        // A text is entered only when it first appears, so the time kept is the moment it came up
        // and not the last moment it was seen.
        f.notices.fileAnswer = dir.filePath(u"site.jsonl"_s);
        // Each text of the count: when it came, and the datagrams sent by then.
        QMap<QString, std::pair<qint64, qsizetype>> shownAt;
        qsizetype mostSent = 0; // the hosts' sockets go with the hosts at the end
        f.commission().saveSettingsButton().click();
        QVERIFY(!f.commission().writeAllButton().isEnabled());
        QVERIFY(f.played.runUntil(
            [&] {
                // Keeps the highest count seen, because sentByHosts drops once the sockets are
                // closed at the end of the run.
                mostSent = std::max(mostSent, f.sentByHosts());
                if (!shownAt.contains(f.commission().doneLabel().text()))
                    shownAt.insert(f.commission().doneLabel().text(),
                                   {f.net.clock.now(), f.sentByHosts()});
                return f.commission().saveSettingsButton().isEnabled();
            },
            150000));

        QCOMPARE(f.commission().doneLabel().text(), u"3 of 5 saved"_s);
        // The modules are read side by side: the three that answer at once,
        // then the two silent ones are asked every second for the 5 s a read
        // of many waits, both in the same 5 s.
        QVERIFY2(shownAt.contains(u"reading 4 of 5"_s), qPrintable(shownAt.keys().join(u'|')));
        // The text was checked to be present just before; operator[] of a QMap would otherwise
        // insert an entry with time 0 and make the difference meaningless.
        const auto [askedAt, sentBefore] = shownAt[u"reading 4 of 5"_s];
        const qint64 endAt = shownAt[u"3 of 5 saved"_s].first;
        // Waiting 5 s for each silent module in turn would take at least 10000 ms. Staying under
        // 6000 shows that both waits run at the same time.
        QCOMPARE_GE(endAt - askedAt, 5000);
        QCOMPARE_LT(endAt - askedAt, 6000);
        // Asking every second for 5 s gives five datagrams to a module, and the first may already
        // be in sentBefore. That leaves at least four for each of the two silent modules, so 8.
        QCOMPARE_GE(mostSent - sentBefore, 2 * 4);
        QCOMPARE(f.notices.fileQuestions.size(), 1);
        QCOMPARE(f.notices.messages.size(), 1);
        // Both modules left out are named in row order with the same wording, whether nothing came
        // or the record had a foreign MAC. The total and the file come last.
        QCOMPARE(f.notices.messages[0].text,
                 u"no record from "_s + mac(4) + u"; not saved\nno record from "_s + mac(5) +
                     u"; not saved\n3 of 5 saved to "_s + f.notices.fileAnswer);

        const QString text = readFile(f.notices.fileAnswer);
        // The password itself must not reach the file; a plain true marks that the module has one.
        QVERIFY(!text.contains(u"s3cret"_s));
        QVERIFY(text.contains(u"\"password\":true"_s));
        const rmt::ApplyFile file = rmt::readApplyFile(text.toStdString());
        QVERIFY2(file.error.empty(), file.error.c_str());
        QCOMPARE(file.modules.size(), std::size_t(3));
        // The file keeps the row order, so entry k of the file and played module k are the same
        // device. Each value is compared in the form the reader gives: address parts joined to
        // text, the port as text, the mode word turned into its code.
        for (std::size_t k = 0; k < 3; ++k) {
            const rmt::ApplyModule& module = file.modules[k];
            const rmt::sim::ModuleConfig& stored = f.played.modules[k].storedConfig();
            const rmt::ConfigInputs in = module.items.inputs();
            QCOMPARE(QString::fromStdString(module.mac.text()), mac(int(k) + 1));
            QCOMPARE(joined(in.localIp), PlayedModules::ipText(stored.localIp));
            QCOMPARE(joined(in.subnetMask), PlayedModules::ipText(stored.subnetMask));
            QCOMPARE(joined(in.gateway), PlayedModules::ipText(stored.gateway));
            QCOMPARE(joined(in.peerIp), PlayedModules::ipText(stored.remoteIp));
            QCOMPARE(in.port, std::to_string(stored.port));
            QCOMPARE(rmt::workModeCode(in.workMode), stored.workMode);
            // Compared as an optional, so a file that leaves the DHCP setting out fails here even
            // where the module has it switched off.
            QCOMPARE(module.items.dhcp(), std::optional<bool>(stored.dhcp != 0));
        }

        // Cleared so that the count below covers only what the load reports.
        f.notices.messages.clear();
        f.commission().loadButton().click();
        QCOMPARE(f.table().rows()[1].newValues,
                 (std::array<QString, 5>{u"127.0.0.3"_s, u"255.255.0.0"_s, u"127.0.0.1"_s,
                                         u"4001"_s, u"udp-server"_s}));
        // Module 4 was not saved, so the load has nothing for its row and leaves the new IP empty.
        QCOMPARE(f.table().rows()[3].newIp(), QString());
        QCOMPARE(f.notices.messages.size(), 1); // the items the table has no column for
        QVERIFY(f.notices.messages[0].text.startsWith(u"Not taken"_s));
    }

    // The settings file of a module whose record carries a password and a
    // user name with control characters: the password is not in it, only
    // that one is set, and no control character stands raw in the file.
    void settingsFileHoldsNoSecretNorControls() {
        CommissionFixture f;
        rmt::sim::Module& module = f.played.add(1, kAddresses[0]);
        // Starts from the stored settings and changes just the two texts, so the record stays
        // valid in all other fields.
        rmt::sim::ModuleConfig held = module.storedConfig();
        held.userName = "a\x1b[2J\r\nb";
        held.password = "s3cret";
        module.setConfig(held);
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(u"site.jsonl"_s);
        f.commission().saveSettingsButton().click();
        QVERIFY(f.played.runUntil([&] { return f.commission().saveSettingsButton().isEnabled(); },
                                  150000));
        const QString text = readFile(f.notices.fileAnswer);
        QVERIFY2(text.contains(u"\"password\":true"_s), qPrintable(text));
        QVERIFY(!text.contains(u"s3cret"_s));
        // The line feed that ends each line of the file is a control character itself, so it is
        // removed from a copy first. Any control character left over came from a module's text.
        const QString lines = QString(text).remove(u'\n');
        QVERIFY2(std::none_of(lines.begin(), lines.end(),
                              [](QChar c) { return c.category() == QChar::Other_Control; }),
                 qPrintable(text));
        // The escape character, carriage return and line feed of the user name appear as JSON
        // escapes, so the name is kept in full and can be read back.
        QVERIFY2(text.contains(u"a\\u001b[2J\\r\\nb"_s), qPrintable(text));
    }

    // A MAC listed at two addresses is not read (whose record a read by MAC
    // gets is chance): both are named, and the other modules are saved.
    void saveSettingsLeavesOutAMacAtTwoAddresses() {
        // Modules 1 and 2 answer normally, and a second module with the MAC of module 1 answers
        // from .60. Modules 3 to 5 stay silent.
        CommissionFixture f;
        f.played.add(1, kAddresses[0]);
        f.played.add(2, kAddresses[1]);
        const rmt::sim::Ipv4 twin{127, 0, 0, 60};
        f.played.add(1, twin);
        // Address and MAC go into the lists as a pair, and the window is opened again to take in
        // the sixth row.
        f.controls().list(rmt::control::ListIP).addItem(PlayedModules::ipText(twin));
        f.controls().list(rmt::control::ListMAC).addItem(mac(1));
        f.reopen();
        QCOMPARE(f.table().rowCount(), 6);
        // Counts the frames that either holder of the shared MAC sends. It has to stay 0, which
        // proves that neither was even asked, not merely that their records were dropped. The hook
        // is set before the click so that no frame is missed.
        int twinAnswers = 0;
        f.played.alter = [&](const rmt::sim::Module& module, rmt::ByteFrame bytes) {
            twinAnswers += module.identity().mac[5] == 1;
            return bytes;
        };
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(u"site.jsonl"_s);
        f.commission().saveSettingsButton().click();
        QVERIFY(f.played.runUntil([&] { return f.commission().saveSettingsButton().isEnabled(); },
                                  150000));
        QCOMPARE(twinAnswers, 0);
        // Six rows are listed, but the count runs to 5: the two rows with one MAC count once.
        QCOMPARE(f.commission().doneLabel().text(), u"1 of 5 saved"_s);
        QCOMPARE(f.notices.messages.size(), 1);
        const QString text = f.notices.messages[0].text;
        QVERIFY2(text.startsWith(u"Two listed modules share a MAC: "_s + mac(1) +
                                 u" answers from 127.0.0.2 and 127.0.0.60"_s),
                 qPrintable(text));
        // The shared MAC is told first, then the modules that did not answer, in row order.
        QVERIFY2(text.contains(u"; neither was read\nno record from "_s + mac(3)),
                 qPrintable(text));
        const rmt::ApplyFile file =
            rmt::readApplyFile(readFile(f.notices.fileAnswer).toStdString());
        QCOMPARE(file.modules.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(file.modules[0].mac.text()), mac(2));
    }

    // A file is asked for only when a record came; no file name leaves none.
    void saveSettingsWithoutAFile_data() {
        // The two rows differ in whether a record came. Without one the file dialog must not open;
        // with one it opens once and is given no file name.
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("fileQuestions");
        QTest::addColumn<QString>("message");
        QTest::newRow("no module answers")
            << false << u"0 of 5 saved"_s << 0
            << u"no record from 00-90-A0-00-00-05; not saved\n"
               u"No module sent its settings; no file was written."_s;
        // An empty message means that no message is expected at all. Cancelling is the user's own
        // choice, so not even the silent modules are reported.
        QTest::newRow("the file window cancelled")
            << true << u"1 of 5 read; none saved"_s << 1 << QString();
    }
    void saveSettingsWithoutAFile() {
        QFETCH(bool, answers);
        QFETCH(QString, count);
        QFETCH(int, fileQuestions);
        QFETCH(QString, message);
        CommissionFixture f;
        if (answers)
            f.played.add(1, kAddresses[0]);
        f.commission().saveSettingsButton().click();
        QVERIFY(f.played.runUntil([&] { return f.commission().saveSettingsButton().isEnabled(); },
                                  300000));
        QCOMPARE(f.commission().doneLabel().text(), count);
        QCOMPARE(f.notices.fileQuestions.size(), fileQuestions);
        // Only the end of the text is compared, because one line for each silent module comes
        // before it.
        QCOMPARE(f.notices.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(f.notices.messages[0].text.endsWith(message),
                     qPrintable(f.notices.messages[0].text));
    }

    // After a PASS the device list shows the address the read-back gives and
    // the same-address marks are worked out again; a FAIL leaves its row, also
    // for a module that holds another value than it acknowledged.
    void deviceListFollowsEachPass() {
        // Module 1 moves to .6, the address of module 5, which is silent and stays there. Modules
        // 2 and 3 leave their common address. The run so removes one shared address and creates
        // another.
        CommissionFixture f;
        for (std::size_t k = 1; k <= 4; ++k)
            f.played.add(int(k), kAddresses[k - 1]);
        f.played.modules[3].faults().set(
            {rmt::sim::FaultKind::SavesOther, rmt::sim::Request::LocalIp, 0});
        QListWidget& ips = f.controls().list(rmt::control::ListIP);
        // The fixture fills the lists by hand, so the marks a search would set have to be made
        // here. Without them the checks after the run could not show that old marks are taken off.
        rmt::markSharedAddresses(f.window->controls()); // as the search left them
        QVERIFY(ips.item(1)->toolTip().contains(u"same address as "_s + mac(3)));
        const QStringList newIps{u"127.0.0.6"_s, u"127.0.0.7"_s, u"127.0.0.8"_s, u"127.0.0.9"_s,
                                 u"127.0.0.10"_s};
        for (int row = 0; row < 5; ++row)
            f.table().setNewValue(row, 0, newIps[row]);
        f.commission().writeAllButton().click();
        QVERIFY(
            f.played.runUntil([&] { return f.commission().writeAllButton().isEnabled(); }, 180000));

        QCOMPARE(f.column(CommissionTable::Result).mid(0, 3),
                 (QStringList{u"PASS"_s, u"PASS"_s, u"PASS"_s}));
        // The three passes show their new addresses. Rows 3 and 4 failed and keep .5 and .6,
        // although module 4 really holds .10 now.
        QCOMPARE(listedIps(f), (QStringList{u"127.0.0.6"_s, u"127.0.0.7"_s, u"127.0.0.8"_s,
                                            u"127.0.0.5"_s, u"127.0.0.6"_s}));
        QCOMPARE(PlayedModules::ipText(f.played.modules[3].storedConfig().localIp),
                 u"127.0.0.10"_s);
        // Rows 1 and 2 were marked before the run and must have lost the mark. Row 3 must not gain
        // one.
        for (int row : {1, 2, 3})
            QVERIFY2(!ips.item(row)->toolTip().contains(u"same address"_s),
                     qPrintable(ips.item(row)->toolTip()));
        // Rows 0 and 4 now both show .6, so each names the other, and the italic font goes with
        // the mark.
        QVERIFY(ips.item(0)->toolTip().contains(u"same address as "_s + mac(5)));
        QVERIFY(ips.item(4)->toolTip().contains(u"same address as "_s + mac(1)));
        QVERIFY(ips.item(0)->font().italic());
        QVERIFY(!ips.item(1)->font().italic());
    }

    // The Mode column offers the main window's Mode list; the file and the
    // write keep the command line's word.
    void modeIsTheMainWindowsList() {
        // Leaves two ticked rows: one gets its mode through the editor in the table, the other
        // through the model.
        CommissionFixture f;
        for (int row : {2, 3, 4})
            f.table().setTicked(row, false);
        QTableView& view = f.commission().tableView();
        const QModelIndex mode = f.table().index(0, CommissionTable::Mode);
        // Opens the cell's editor, which only then exists as a child of the view and can be found
        // by its name.
        view.edit(mode);
        auto* choice = view.findChild<QComboBox*>(u"CommissionModeChoice"_s);
        QVERIFY(choice);
        QVERIFY(choice->accessibleName().startsWith(u"Mode"_s));
        QStringList entries;
        for (int i = 0; i < choice->count(); ++i)
            entries << choice->itemText(i);
        // The first entry is blank and stands for no change of mode; the others keep the wording
        // and order of the main window.
        QCOMPARE(entries, (QStringList{QString(), u"TCP Serve"_s, u"TCP Client"_s, u"UDP Client"_s,
                                       u"UDP Serve"_s}));
        QTest::keyClick(choice, Qt::Key_Down); // to "TCP Serve", taken at once
        // Two forms of one value: newValues holds the command line's word, while the cell shows
        // the main window's text.
        QCOMPARE(f.table().rows()[0].newValues[4], u"tcp-server"_s);
        QCOMPARE(mode.data().toString(), u"TCP Serve"_s);
        // The model takes the shown text when edited and stores the word for it, so an editor
        // never has to know the word.
        f.table().setData(f.table().index(1, CommissionTable::Mode), u"UDP Client"_s, Qt::EditRole);
        QCOMPARE(f.table().rows()[1].newValues[4], u"udp-client"_s);

        f.notices.answer = false;
        f.commission().writeAllButton().click();
        QCOMPARE(f.notices.messages.size(), 0); // not refused
        QCOMPARE(f.notices.questions.size(), 1);
        QVERIFY2(f.notices.questions[0].text.contains(mac(1) + u": mode -> tcp-server"_s),
                 qPrintable(f.notices.questions[0].text));
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(u"site.csv"_s);
        f.commission().saveButton().click();
        // The five commas are the empty IP, mask, gateway and port between the MAC and the mode.
        QVERIFY(readFile(f.notices.fileAnswer).contains(mac(2) + u",,,,,udp-client\n"_s));
    }

    // After a run: each verdict in a column wide enough for it, its word
    // coloured, a tally; a pass shows the address the module holds now, the
    // report keeps the old one, and the next preview lists what still differs.
    // Opening the window again keeps it all; loading a file clears it.
    void resultsAfterARun() {
        // Follows one table through a run, a reopening, a report, two previews and a load. The
        // steps build on each other: the questions are counted from the first run on, and the
        // report must be saved before the load clears the results.
        CommissionFixture f;
        for (std::size_t k = 1; k <= 4; ++k)
            f.played.add(int(k), kAddresses[k - 1]);
        f.played.modules[3].faults().set(
            {rmt::sim::FaultKind::SavesOther, rmt::sim::Request::LocalIp, 0});
        // Everything from .20 to .24 is free, so row n is given .20 plus n.
        f.assign(u"127.0.0.20"_s);
        f.table().setNewValue(0, 3, u"4001"_s);
        QVERIFY(f.writeAll());

        const QStringList results = f.column(CommissionTable::Result);
        QCOMPARE(f.commission().tallyLabel().text(), u"3 PASS, 2 FAIL, 0 not started"_s);
        const QTableView& view = f.commission().tableView();
        for (int row = 0; row < 5; ++row) {
            const QModelIndex at = f.table().index(row, CommissionTable::Result);
            QCOMPARE(at.data(Qt::ToolTipRole).toString(), results[row]);
            // The column must be at least as wide as the verdict drawn in the view's own font, so
            // no part of a long reason is cut off. The tooltip carries the same full text.
            QCOMPARE_GE(view.columnWidth(CommissionTable::Result),
                        view.fontMetrics().horizontalAdvance(results[row]));
        }
        QVERIFY2(results[3].startsWith(u"FAIL: read back differs"_s), qPrintable(results[3]));
        const auto colour = [&](int row) {
            return f.table().index(row, CommissionTable::Result).data(Qt::ForegroundRole);
        };
        // Checked first because two missing colours would compare as equal and let the next checks
        // pass.
        QVERIFY(colour(0).isValid() && colour(3).isValid());
        QCOMPARE(colour(0), colour(1));
        QCOMPARE(colour(3), colour(4));
        QVERIFY(colour(0) != colour(3));
        // Only the rows that passed move to their new address; the two failures keep the one they
        // were listed at.
        QCOMPARE(f.column(CommissionTable::CurrentIp),
                 (QStringList{u"127.0.0.20"_s, u"127.0.0.21"_s, u"127.0.0.22"_s, u"127.0.0.5"_s,
                              u"127.0.0.6"_s}));

        f.reopen();
        QCOMPARE(f.column(CommissionTable::Result), results);
        QCOMPARE(f.commission().tallyLabel().text(), u"3 PASS, 2 FAIL, 0 not started"_s);
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(u"report.csv"_s);
        f.commission().saveReportButton().click();
        const QStringList lines = readFile(f.notices.fileAnswer).split(u'\n');
        // The old IP here is the address before the run, although the Current IP column already
        // shows .20. The report needs both to tell where a module was moved from.
        QCOMPARE(lines.value(1), mac(1) + u",127.0.0.2,127.0.0.20,PASS,"_s);
        QCOMPARE(lines.value(3), mac(3) + u",127.0.0.3,127.0.0.22,PASS,"_s);
        QVERIFY(lines.value(4).startsWith(mac(4) + u",127.0.0.5,127.0.0.23,FAIL,"_s));

        f.notices.answer = false;
        f.commission().writeAllButton().click();
        QCOMPARE(f.notices.questions.size(), 2);
        const QString preview = f.notices.questions[1].text;
        // Modules 1 to 3 already hold what their rows ask for, the port 4001 of module 1 included,
        // so nothing is left to write for them. Module 4 still differs and is listed again.
        QVERIFY2(!preview.contains(mac(1)) && !preview.contains(mac(2)) &&
                     !preview.contains(mac(3)),
                 qPrintable(preview));
        QVERIFY(preview.contains(mac(4) + u": ip 127.0.0.5 -> 127.0.0.23"_s));
        // Differs from the 4001 the module now holds. Its address already matches, so the preview
        // line must name the port alone; the line break in front makes sure that the line starts
        // with the MAC.
        f.table().setNewValue(0, 3, u"4002"_s);
        f.commission().writeAllButton().click();
        QVERIFY2(f.notices.questions[2].text.contains(u"\n"_s + mac(1) + u": port -> 4002\n"_s),
                 qPrintable(f.notices.questions[2].text));

        f.notices.fileAnswer = dir.filePath(u"site.jsonl"_s);
        f.commission().saveButton().click();
        // Loads the file that was just saved, so the new values stay the same and the cleared
        // results can only be due to the load itself.
        f.commission().loadButton().click();
        QCOMPARE(f.column(CommissionTable::Result), QStringList(5));
        QCOMPARE(f.commission().tallyLabel().text(), QString());
    }

    // Closing during "Write all" asks; stopping lets the modules under way
    // finish and starts no other, keeping writing writes them all. The
    // results stay for the window opened again and for the report.
    void closingDuringWriteAll_data() {
        // Module 3 waits for module 2 at the same address, so it is the only one not yet started
        // when the window is closed. No fault is set here, so module 4 passes and just the silent
        // module 5 fails.
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("tally");
        QTest::addColumn<QString>("third");
        QTest::newRow("stop") << true << u"3 PASS, 1 FAIL, 1 not started"_s << u"not started"_s;
        QTest::newRow("keep writing") << false << u"4 PASS, 1 FAIL, 0 not started"_s << u"PASS"_s;
    }
    void closingDuringWriteAll() {
        QFETCH(bool, stop);
        QFETCH(QString, tally);
        QFETCH(QString, third);
        CommissionFixture f;
        for (std::size_t k = 1; k <= 4; ++k)
            f.played.add(int(k), kAddresses[k - 1]);
        f.assign(u"127.0.0.20"_s);
        f.commission().writeAllButton().click();
        // Set only after the click, since the preview has used the earlier answer by then. A false
        // set before it would have declined the write itself.
        f.notices.answer = stop;
        // The window closes with either answer; the choice only decides whether waiting modules
        // are still written.
        QVERIFY(f.commission().close());
        QCOMPARE(f.notices.questions.size(), 2);
        QCOMPARE(f.notices.questions[1].text,
                 u"Stop after the modules under way, or keep writing?"_s);
        QVERIFY(!f.commission().isVisible());
        // The run goes on behind the closed window until its last module is done, and the button
        // becomes free then.
        QVERIFY(
            f.played.runUntil([&] { return f.commission().writeAllButton().isEnabled(); }, 180000));
        // Checks the last part of module 3's address: still 3 if it was never written, 22 if row 2
        // got its new address.
        QCOMPARE(f.played.modules[2].storedConfig().localIp[3], stop ? 3 : 22);

        f.reopen();
        QCOMPARE(f.commission().tallyLabel().text(), tally);
        QCOMPARE(f.column(CommissionTable::Result).value(2), third);
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(u"report.csv"_s);
        f.commission().saveReportButton().click();
        const QStringList lines = readFile(f.notices.fileAnswer).split(u'\n');
        QCOMPARE(lines.size(), 7); // the header, five rows and the end
        // A module that was not started has its own word in the result column, so the report does
        // not count it as a failure. Its new IP is listed all the same.
        QCOMPARE(lines.value(3), mac(3) + u",127.0.0.3,127.0.0.22,"_s +
                                     (stop ? u"NOT STARTED,not started"_s : u"PASS,"_s));
    }

    // Escape and Ctrl+W close the window, from the table too.
    void keysClose_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    // The key is sent to the table, which has the focus in normal use. The test passes only if the
    // table does not swallow the key before the window can act on it.
    void keysClose() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        CommissionFixture f;
        // Focus can be set reliably only once the window is really shown, so the test waits for
        // that first.
        QVERIFY(QTest::qWaitForWindowExposed(&f.commission()));
        f.commission().activateWindow();
        f.commission().tableView().setFocus();
        QTest::keyClick(&f.commission().tableView(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QVERIFY(!f.commission().isVisible());
    }

    // The window opens on the screen, centred on the main window where it
    // has room.
    void opensOnTheScreen_data() {
        QTest::addColumn<QPoint>("mainAt"); // the main window's centre, as a share of the screen
        QTest::newRow("middle") << QPoint(50, 50);
        QTest::newRow("bottom right") << QPoint(95, 95);
        QTest::newRow("top left") << QPoint(0, 0);
    }
    void opensOnTheScreen() {
        QFETCH(QPoint, mainAt);
        CommissionFixture f;
        // The fixture has already opened the window. It is closed so that its place is worked out
        // anew from where the main window is now.
        f.commission().close();
        const QRect room = f.window->screen()->availableGeometry();
        QRect main = f.window->frameGeometry();
        // The share is in per cent and multiplied before it is divided, to stay in whole numbers:
        // 95 on a screen 1920 wide gives 1824 from its left edge. The centre is moved there, so
        // the main window may hang over the edge.
        main.moveCenter({room.left() + room.width() * mainAt.x() / 100,
                         room.top() + room.height() * mainAt.y() / 100});
        f.window->move(main.topLeft());
        f.reopen();
        const QRect at = f.commission().frameGeometry();
        QVERIFY2(
            room.contains(at),
            qPrintable(u"%1,%2 %3x%4"_s.arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        // Near an edge the window has to shift to stay on the screen, so centring is checked only
        // in the middle and only where the window is narrower than the screen. Two pixels are
        // allowed for the rounding of halves.
        if (mainAt == QPoint(50, 50) && at.width() < room.width())
            QVERIFY((at.center() - f.window->frameGeometry().center()).manhattanLength() <= 2);
    }

    // At its narrowest the window fits a 1366-pixel screen at 200 % (683
    // pixels of layout), and the first-address field still shows a whole
    // address.
    void fitsAScreenAt200PerCent() {
        CommissionFixture f;
        CommissionWindow& commission = f.commission();
        QVERIFY2(commission.minimumSizeHint().width() <= 1366 / 2,
                 qPrintable(QString::number(commission.minimumSizeHint().width())));
        commission.resize(commission.minimumSizeHint());
        // Lets the layout give the field its final width; measured earlier, it would still have
        // the old one.
        QApplication::processEvents();
        const QLineEdit& field = commission.firstAddress();
        // The longest address text is measured in the field's own font, with 10 pixels on top for
        // the space around the text.
        QVERIFY(field.width() >= field.fontMetrics().horizontalAdvance(u"255.255.255.255"_s) + 10);
    }

    // Each save dialog suggests a dated name and adds the format's extension
    // to a name typed without one; .json is one array, .jsonl one object a line.
    void saveDialogsNameTheFile_data() {
        // The button is given by object name, so one test covers both save dialogs. The last
        // column is the file that must exist afterwards, which differs from the typed name only
        // where that had no extension.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("written");
        QTest::newRow("file, no extension")
            << u"CommissionSave"_s << u"site"_s << today(u"site"_s, u"csv"_s) << u"site.csv"_s;
        QTest::newRow("file, .json") << u"CommissionSave"_s << u"site.json"_s
                                     << today(u"site"_s, u"csv"_s) << u"site.json"_s;
        QTest::newRow("file, .jsonl") << u"CommissionSave"_s << u"site.jsonl"_s
                                      << today(u"site"_s, u"csv"_s) << u"site.jsonl"_s;
        QTest::newRow("report") << u"CommissionSaveReport"_s << u"report"_s
                                << today(u"report"_s, u"csv"_s) << u"report.csv"_s;
    }
    void saveDialogsNameTheFile() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, suggested);
        QFETCH(QString, written);
        CommissionFixture f;
        // Two rows have a new value and three have none. Saving leaves the empty ones out, so the
        // JSON forms must hold exactly two objects.
        f.table().setNewValue(0, 0, u"127.0.0.20"_s);
        f.table().setNewValue(1, 3, u"4001"_s);
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(typed);
        f.commission().findChild<QPushButton*>(button)->click();
        QCOMPARE(f.notices.suggestedNames, QStringList{suggested});
        // Where an extension was added, no file may be left under the bare name as well.
        QVERIFY(!QFile::exists(dir.filePath(typed)) || typed == written);
        const QString text = readFile(dir.filePath(written));
        QVERIFY2(!text.isEmpty(), qPrintable(written));
        if (written.endsWith(u".json"_s)) {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
            QCOMPARE(document.array().size(), 2);
            // The port is stored as a JSON string, not a number; toString would give an empty text
            // for a number.
            QCOMPARE(document.array()[1][u"port"_s].toString(), u"4001"_s);
        }
        if (written.endsWith(u".jsonl"_s)) {
            // The closing line break is trimmed first, or the split would yield an empty third
            // line.
            const QStringList lines = text.trimmed().split(u'\n');
            QCOMPARE(lines.size(), 2);
            for (const QString& line : lines)
                QVERIFY(QJsonDocument::fromJson(line.toUtf8()).isObject());
        }
        // Just the values file can be loaded again, not the report. The value is emptied first, so
        // finding it afterwards proves that it came from the file in whichever format the
        // extension chose.
        if (button == u"CommissionSave"_s) {
            f.table().setNewValue(0, 0, QString());
            f.notices.fileAnswer = dir.filePath(written);
            f.commission().loadButton().click();
            QCOMPARE(f.table().rows()[0].newIp(), u"127.0.0.20"_s);
        }
    }
};

// Supplies main with an application object fit for widgets. The class is declared in a source
// file, so its generated moc code has to be included after it.
QTEST_MAIN(CommissionWindowTest)
#include "commission_window_test.moc"
