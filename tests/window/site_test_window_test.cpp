// Tools -> "Test site…" on the in-memory net: four listed readers played by
// hand, each on a link of its own, beside the main window's reader link.
#include "app/sitetest/site_test_window.h"
#include "app/sitetest/site_test_words.h"
#include "app/widgets/control_names.h"
#include "connected_reader.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using rmt::SiteTestTable;
using rmt::SiteTestWindow;
using rmt::test::FakeTcpLink;

namespace {

const QByteArray kIdReply = QByteArray::fromHex("00010AFF1005");
const QByteArray kCard = QByteArray("\x02"
                                    "12345678"
                                    "\r\n\x03");
const QByteArray kAck = QByteArray::fromHex("0101");
const QByteArray kWrongAnswer = QByteArray::fromHex("0100");

QByteArray relayCommand(int relay, bool open) {
    return QByteArray::fromHex("55AA") + char(relay - 1) + char(0) + char(open ? 1 : 0) +
           QByteArray::fromHex("AA55");
}

// How a reader answers relay 5's open command in a relay test.
enum class Relay5 { Untested, Right, Wrong, Silent };

// The main window linked to its reader at 192.168.0.7, and readers at
// 127.0.0.2 .. 127.0.0.5 in the device list.
struct SiteFixture : rmt::test::ConnectedReader {
    SiteFixture() {
        mainLink = net.tcp;
        for (int i = 0; i < 4; ++i) {
            controls().list(rmt::control::ListIP).addItem(u"127.0.0.%1"_s.arg(i + 2));
            controls().list(rmt::control::ListMAC).addItem(u"00-90-A0-00-00-0%1"_s.arg(i + 1));
        }
        open();
    }
    void open() { window->findChild<QAction*>(rmt::control::SiteTestAction.toString())->trigger(); }
    SiteTestWindow& site() { return window->siteTest(); }
    SiteTestTable& table() { return site().table(); }
    QString cell(int row, int column) { return table().index(row, column).data().toString(); }
    // Only these rows ticked, as a click on a row's box ticks it, then
    // "Connect all".
    void connectAll(const QList<int>& ticked = {0, 1, 2, 3}) {
        for (int row = 0; row < table().rowCount(); ++row)
            table().setData(table().index(row, SiteTestTable::Ip),
                            ticked.contains(row) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        first = net.tcpLinks.size();
        site().connectAllButton().click();
    }
    // The reader link of the site test's `reader`th reader.
    FakeTcpLink& link(int reader) { return *net.tcpLinks[first + reader]; }
    void linkUp(int reader, bool id = true, bool card = true) {
        link(reader).accept();
        if (id)
            link(reader).receive(kIdReply);
        net.clock.advance(id ? 100 : 5000); // without it, until its wait runs out
        if (card) {
            link(reader).receive(kCard);
            net.clock.advance(100);
        }
    }
    // "Test relays", each command of the readers given answered right but
    // relay 5's open command as `relay5` says.
    void testRelays(const QList<int>& readers, Relay5 relay5) {
        site().testRelaysButton().click();
        net.clock.advance(1);
        for (int step = 0; step < 16; ++step) {
            const bool silent = step == 8 && relay5 == Relay5::Silent;
            for (int reader : readers)
                if (!silent)
                    link(reader).receive(step == 8 && relay5 == Relay5::Wrong ? kWrongAnswer
                                                                              : kAck);
            net.clock.advance(silent ? 2150 : 150);
        }
    }

    FakeTcpLink* mainLink = nullptr;
    qsizetype first = 0;
};

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

const QRegularExpression kClock(u"\\d\\d:\\d\\d:\\d\\d"_s);

} // namespace

Q_DECLARE_METATYPE(Relay5)

class SiteTestWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The window lists the device list's modules, centred on the main
    // window; every control has a tooltip and an accessible name that
    // begins with its text; "Connect all" with none ticked says so.
    // The window words a row as the report and the command line do, a value
    // holding a place mark ("%2") included, in its English translation.
    void rowWordsAsTheReportSaysThem_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("words");
        QTest::newRow("link") << int(SiteTestTable::Link) << u"lost at 10:00:01: 50% %2 lost"_s;
        QTest::newRow("cards") << int(SiteTestTable::Cards) << u"3, the last 1%3 at 10:00:02"_s;
        QTest::newRow("relays") << int(SiteTestTable::Relays)
                                << u"relay 2: wrong answer; relay 8: not tested"_s;
        QTest::newRow("result") << int(SiteTestTable::Result)
                                << u"no device ID; relay 2: wrong answer; relay 8: not tested"_s;
    }
    void rowWordsAsTheReportSaysThem() {
        QFETCH(int, column);
        QFETCH(QString, words);
        rmt::SiteReaderRow row;
        row.link = rmt::SiteLink::Lost;
        row.linkAt = "10:00:01";
        row.cause = "50% %2 lost";
        row.cards = 3;
        row.lastCard = "1%3";
        row.lastCardAt = "10:00:02";
        row.relaysAsked = true;
        row.relays.fill(rmt::RelayCheck::Answered);
        row.relays[1] = rmt::RelayCheck::WrongAnswer;
        row.relays[7] = rmt::RelayCheck::Untested;
        const std::string said = column == SiteTestTable::Link     ? rmt::linkText(row)
                                 : column == SiteTestTable::Cards  ? rmt::cardsText(row)
                                 : column == SiteTestTable::Relays ? rmt::relaysText(row)
                                                                   : rmt::resultText(row);
        const QString shown = column == SiteTestTable::Link     ? rmt::linkWords(row)
                              : column == SiteTestTable::Cards  ? rmt::cardWords(row)
                              : column == SiteTestTable::Relays ? rmt::relayWords(row)
                                                                : rmt::resultWords(row);
        QCOMPARE(QString::fromStdString(said), words);
        QCOMPARE(shown, words);
    }

    void listsTheDeviceList() {
        SiteFixture f;
        QVERIFY(f.site().isVisible());
        QCOMPARE(f.site().windowTitle(), u"Site test"_s);
        QCOMPARE(f.table().rowCount(), 4);
        QCOMPARE(f.cell(1, SiteTestTable::Ip), u"127.0.0.3"_s);
        QCOMPARE(f.cell(1, SiteTestTable::Mac), u"00-90-A0-00-00-02"_s);
        QCOMPARE(f.table().index(1, SiteTestTable::Ip).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        QVERIFY(f.cell(1, SiteTestTable::Result).isEmpty());
        f.site().close();
        const QRect room = f.window->screen()->availableGeometry();
        QRect main = f.window->frameGeometry();
        main.moveCenter(room.center());
        f.window->move(main.topLeft());
        f.open();
        QVERIFY(room.contains(f.site().frameGeometry()));
        if (f.site().frameGeometry().width() < room.width())
            QVERIFY((f.site().frameGeometry().center() - f.window->frameGeometry().center())
                        .manhattanLength() <= 2);
        for (QPushButton* button : f.site().findChildren<QPushButton*>()) {
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
            QVERIFY2(button->text().startsWith(button->accessibleName()) &&
                         !button->accessibleName().isEmpty(),
                     qPrintable(button->objectName()));
        }
        QVERIFY(!f.site().tableView().accessibleName().isEmpty());
        QVERIFY(!f.site().stopButton().isEnabled());
        QVERIFY(!f.site().saveReportButton().isEnabled());

        f.connectAll({});
        QCOMPARE(f.notices.messages.size(), 1);
        QCOMPARE(f.notices.messages[0].text, u"No reader is ticked."_s);
        QCOMPARE(f.net.tcpLinks.size(), f.first);
    }

    // PASS takes the device ID and a card, and once tested every relay; it
    // is shown by the word and a colour. Each way of not passing says what
    // is missing.
    void passAndWhatIsMissing_data() {
        QTest::addColumn<bool>("id");
        QTest::addColumn<bool>("card");
        QTest::addColumn<Relay5>("relay5");
        QTest::addColumn<QString>("relays");
        QTest::addColumn<QString>("result");
        QTest::newRow("pass") << true << true << Relay5::Untested << u"not tested"_s << u"PASS"_s;
        QTest::newRow("pass, relays")
            << true << true << Relay5::Right << u"8 of 8 answered"_s << u"PASS"_s;
        QTest::newRow("no device ID")
            << false << true << Relay5::Untested << u"not tested"_s << u"no device ID"_s;
        QTest::newRow("no card") << true << false << Relay5::Untested << u"not tested"_s
                                 << u"no card yet"_s;
        QTest::newRow("relay 5 silent")
            << true << true << Relay5::Silent << u"relay 5: no answer"_s << u"relay 5: no answer"_s;
        QTest::newRow("relay 5 wrong")
            << true << false << Relay5::Wrong << u"relay 5: wrong answer"_s
            << u"no card yet; relay 5: wrong answer"_s;
    }
    void passAndWhatIsMissing() {
        QFETCH(bool, id);
        QFETCH(bool, card);
        QFETCH(Relay5, relay5);
        QFETCH(QString, relays);
        QFETCH(QString, result);
        SiteFixture f;
        f.connectAll({1});
        QCOMPARE(f.link(0).connectAttempts.value(0).section(u':', 0, 0), u"127.0.0.3"_s);
        QCOMPARE(f.cell(1, SiteTestTable::Link), u"connecting"_s);
        QVERIFY(f.cell(0, SiteTestTable::Link).isEmpty()); // not ticked, not tested
        f.linkUp(0, id, card);
        if (relay5 != Relay5::Untested) {
            f.testRelays({0}, relay5);
            QVERIFY(f.site().testRelaysButton().isEnabled());
        }
        QCOMPARE(f.cell(1, SiteTestTable::DeviceId), id ? u"01-0A-FF-10-05"_s : QString());
        QVERIFY(f.cell(1, SiteTestTable::Link).startsWith(u"connected since "_s));
        QVERIFY(kClock.match(f.cell(1, SiteTestTable::Link)).hasMatch());
        if (card)
            QVERIFY(QRegularExpression(u"^1, the last 12345678 at \\d\\d:\\d\\d:\\d\\d$"_s)
                        .match(f.cell(1, SiteTestTable::Cards))
                        .hasMatch());
        else
            QCOMPARE(f.cell(1, SiteTestTable::Cards), u"none yet"_s);
        QCOMPARE(f.cell(1, SiteTestTable::Relays), relays);
        QCOMPARE(f.cell(1, SiteTestTable::Result), result);
        const bool pass = result == u"PASS"_s;
        QCOMPARE(f.table().index(1, SiteTestTable::Result).data(Qt::BackgroundRole).isValid(),
                 pass);
        QCOMPARE(f.site().summaryLabel().text(),
                 pass ? u"1 of 1 readers passed"_s : u"0 of 1 readers passed"_s);
    }

    // Each column grows to what its cells show as they change, a link that
    // went included; the result takes the rest.
    void columnsHoldWhatTheyShow() {
        SiteFixture f;
        f.connectAll({0, 1});
        f.linkUp(0);
        f.linkUp(1);
        f.testRelays({0, 1}, Relay5::Wrong);
        f.link(1).peerCloses();
        QTableView& view = f.site().tableView();
        for (int row : {0, 1})
            for (int column = SiteTestTable::Ip; column < SiteTestTable::Result; ++column) {
                const QModelIndex cell = f.table().index(row, column);
                QVERIFY2(view.columnWidth(column) >= view.sizeHintForIndex(cell).width(),
                         qPrintable(cell.data().toString()));
            }
    }

    // The relay test runs on the linked readers side by side, one relay at
    // a time, and marks a reader without a link; "Test relays" is free
    // again when the last reader is done.
    void relayTestChecksEachReader() {
        SiteFixture f;
        f.connectAll({0, 1, 2});
        f.linkUp(0);
        f.linkUp(1);
        f.link(2).refuse();
        for (int reader : {0, 1})
            f.link(reader).sent.clear();
        f.site().testRelaysButton().click();
        QVERIFY(!f.site().testRelaysButton().isEnabled());
        f.net.clock.advance(1);
        for (int reader : {0, 1})
            QCOMPARE(f.link(reader).sent, QList<QByteArray>{relayCommand(1, true)});
        f.link(0).receive(kAck);
        f.net.clock.advance(150);
        QCOMPARE(f.link(0).sent.size(), 2); // relay 1's close
        QCOMPARE(f.link(1).sent.size(), 1); // still awaits relay 1's open
        QCOMPARE(f.cell(1, SiteTestTable::Relays).left(18), u"relay 1: waiting; "_s);
        f.link(1).receive(kAck);
        f.net.clock.advance(150);
        for (int step = 1; step < 16; ++step) {
            for (int reader : {0, 1})
                f.link(reader).receive(kAck);
            f.net.clock.advance(150);
        }
        QCOMPARE(f.link(0).sent.size(), 16);
        QCOMPARE(f.cell(0, SiteTestTable::Relays), u"8 of 8 answered"_s);
        QCOMPARE(f.link(1).sent.size(), 16);
        QCOMPARE(f.cell(1, SiteTestTable::Relays), u"8 of 8 answered"_s);
        QCOMPARE(f.cell(2, SiteTestTable::Relays), u"not tested: no link"_s);
        QCOMPARE(f.cell(2, SiteTestTable::Result),
                 u"no device ID; no card yet; not tested: no link"_s);
        QVERIFY(f.link(2).sent.isEmpty());
        QVERIFY(f.site().testRelaysButton().isEnabled());
        QCOMPARE(f.site().summaryLabel().text(), u"2 of 3 readers passed"_s);
    }

    // A lost link is shown with its time and cause, then tried again after
    // 5 s; "Stop" ends the retries and the row keeps what it showed.
    void lostLinkIsTriedAgain() {
        SiteFixture f;
        f.connectAll({0});
        f.linkUp(0);
        f.link(0).peerCloses();
        const QString lost = f.cell(0, SiteTestTable::Link);
        QVERIFY2(QRegularExpression(u"^lost at \\d\\d:\\d\\d:\\d\\d: closed by the reader$"_s)
                     .match(lost)
                     .hasMatch(),
                 qPrintable(lost));
        QCOMPARE(f.cell(0, SiteTestTable::Result), u"PASS"_s); // what it gave still counts
        f.net.clock.advance(4999);
        QCOMPARE(f.link(0).connectAttempts.size(), 1);
        f.net.clock.advance(1);
        QCOMPARE(f.link(0).connectAttempts.size(), 2);
        QCOMPARE(f.cell(0, SiteTestTable::Link), u"reconnecting"_s);
        f.link(0).refuse(u"Connection refused"_s);
        QVERIFY(f.cell(0, SiteTestTable::Link).endsWith(u": Connection refused"_s));
        f.net.clock.advance(5000);
        QCOMPARE(f.link(0).connectAttempts.size(), 3);
        f.link(0).accept();
        QVERIFY(f.cell(0, SiteTestTable::Link).startsWith(u"connected since "_s));

        f.site().stopButton().click();
        QCOMPARE(f.link(0).state(), FakeTcpLink::State::Closed);
        f.link(0).peerCloses();
        f.net.clock.advance(20000);
        QCOMPARE(f.link(0).connectAttempts.size(), 3);
        QVERIFY(f.cell(0, SiteTestTable::Link).startsWith(u"connected since "_s));
        QVERIFY(f.site().connectAllButton().isEnabled());
        QVERIFY(!f.site().testRelaysButton().isEnabled());
    }

    // "Connect all" and "Stop" leave the main window's reader link as it
    // was: still open, nothing sent or tried on it, its device ID kept.
    void mainLinkIsUntouched() {
        SiteFixture f;
        const QStringList attempts = f.mainLink->connectAttempts;
        const int closed = f.mainLink->closeCount;
        f.connectAll();
        for (int reader = 0; reader < 4; ++reader)
            QVERIFY(&f.link(reader) != f.mainLink);
        f.linkUp(0);
        f.linkUp(1);
        f.testRelays({0, 1}, Relay5::Right);
        f.site().stopButton().click();
        f.net.clock.advance(10000);
        QCOMPARE(f.mainLink->state(), FakeTcpLink::State::Connected);
        QCOMPARE(f.mainLink->closeCount, closed);
        QCOMPARE(f.mainLink->connectAttempts, attempts);
        QVERIFY(f.mainLink->sent.isEmpty());
        QCOMPARE(f.engines().readerState().phase, rmt::ReaderLinkState::Phase::Connected);
        QCOMPARE(f.engines().readerDeviceId(), u"01-0A-FF-10-05"_s);
    }

    // The report as saved from the window: an HTML page unless the name
    // ends in .csv, the dated name suggested, every reader tested in it.
    void reportAsSaved_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << u"report"_s << u"report.html"_s;
        QTest::newRow(".html") << u"report.html"_s << u"report.html"_s;
        QTest::newRow(".csv") << u"report.csv"_s << u"report.csv"_s;
    }
    void reportAsSaved() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        SiteFixture f;
        f.connectAll({0, 1, 3});
        f.linkUp(0);
        f.linkUp(1, true, false);
        f.link(2).refuse(u"Connection refused"_s);
        QVERIFY(f.site().saveReportButton().isEnabled());
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(typed);
        f.site().saveReportButton().click();
        QCOMPARE(f.notices.suggestedNames, QStringList{u"site-test-%1.html"_s.arg(
                                               QDate::currentDate().toString(Qt::ISODate))});
        const QString text = readFile(dir.filePath(written));
        if (written.endsWith(u".csv"_s)) {
            const QStringList lines = text.trimmed().split(u'\n');
            QCOMPARE(lines.size(), 4); // the header and the three readers tested
            QVERIFY(lines[0].startsWith(u"ip,mac,device_id,link,cards"_s));
            QVERIFY2(lines[1].startsWith(u"127.0.0.2,00-90-A0-00-00-01,01-0A-FF-10-05,"
                                         "connected since "_s),
                     qPrintable(lines[1]));
            QVERIFY(lines[1].contains(u",1,12345678,"_s) && lines[1].contains(u",PASS,"_s));
            QVERIFY(lines[2].startsWith(u"127.0.0.3,"_s) && lines[2].contains(u",no card yet,"_s));
            QVERIFY(lines[3].startsWith(u"127.0.0.5,"_s) &&
                    lines[3].contains(u",no device ID; no card yet,"_s));
        } else {
            QVERIFY(text.startsWith(u"<!DOCTYPE html>"_s));
            QVERIFY(text.contains(u"<p>1 of 3 readers passed</p>"_s));
            for (const QString& part : {u"127.0.0.2"_s, u"127.0.0.3"_s, u"127.0.0.5"_s,
                                        u"12345678"_s, u"PASS"_s, u"Connection refused"_s})
                QVERIFY2(text.contains(part), qPrintable(part));
            QVERIFY(!text.contains(u"127.0.0.4"_s)); // not ticked, not tested
        }
    }

    // Escape and Ctrl+W close the window, from the table too, and closing
    // it ends every link and its retries.
    void keysCloseAndEndTheLinks_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void keysCloseAndEndTheLinks() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        SiteFixture f;
        f.connectAll({0, 1});
        f.linkUp(0);
        f.link(1).refuse();
        QVERIFY(QTest::qWaitForWindowExposed(&f.site()));
        f.site().activateWindow();
        f.site().tableView().setFocus();
        QTest::keyClick(&f.site().tableView(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!f.site().isVisible());
        QCOMPARE(f.link(0).state(), FakeTcpLink::State::Closed);
        f.net.clock.advance(20000);
        QCOMPARE(f.link(0).connectAttempts.size(), 1);
        QCOMPARE(f.link(1).connectAttempts.size(), 1); // its retry ended too
        QCOMPARE(f.mainLink->state(), FakeTcpLink::State::Connected);
        f.open(); // the rows keep what they showed
        QCOMPARE(f.cell(0, SiteTestTable::Result), u"PASS"_s);

        // "Connect all" again is a new test, on new links.
        f.connectAll({0});
        QCOMPARE(f.net.tcpLinks.size(), f.first + 1);
        QCOMPARE(f.link(0).connectAttempts.size(), 1);
        QCOMPARE(f.cell(0, SiteTestTable::Link), u"connecting"_s);
        QCOMPARE(f.cell(0, SiteTestTable::Result), u"no device ID; no card yet"_s);
        QVERIFY(f.cell(1, SiteTestTable::Link).isEmpty());
        QCOMPARE(f.site().summaryLabel().text(), u"0 of 1 readers passed"_s);
    }
};

QTEST_MAIN(SiteTestWindowTest)
#include "site_test_window_test.moc"
