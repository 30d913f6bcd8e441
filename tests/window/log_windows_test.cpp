// The traffic and card log windows on the in-memory net: opened and closed
// from the View menu beside a main window that keeps its size, the frames
// and cards they show, pause, filter, copy and files, and a name for every
// control.
#include "connected_reader.h"
#include "engines/engine_parts.h"
#include "log/card_log.h"
#include "log/traffic_text.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kCard = "\x02"
                         "12345678"
                         "\r\n\x03";

QString cell(QTableView& table, int row, int column) {
    return table.model()->index(row, column).data().toString();
}

QStringList column(QTableView& table, int c) {
    QStringList out;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        out << cell(table, row, c);
    return out;
}

} // namespace

class LogWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void viewMenuOpensAndClosesEachLogBesideAFixedWindow() {
        WindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QSize size = f.window->size();
        LogWindows& logs = f.window->logs();
        for (auto [action, window] :
             {std::pair<QAction*, QWidget*>{&logs.trafficAction(), &logs.trafficWindow()},
              {&logs.cardAction(), &logs.cardWindow()}}) {
            QVERIFY(!window->isVisible());
            action->trigger();
            QVERIFY(window->isVisible() && window->isWindow());
            QCOMPARE(f.window->size(), size);
            action->trigger();
            QVERIFY(!window->isVisible());
            action->trigger();
            window->close();
            QVERIFY(!action->isChecked());
            QCOMPARE(f.window->size(), size);
        }
    }

    void everyControlHasAnAccessibleName() {
        WindowFixture f;
        for (QWidget* window : {static_cast<QWidget*>(&f.window->logs().trafficWindow()),
                                static_cast<QWidget*>(&f.window->logs().cardWindow())}) {
            const auto controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            QVERIFY(controls.size() >= 4);
            // A label is named by the text it shows.
            for (QWidget* control : controls)
                QVERIFY2(!QAccessible::queryAccessibleInterface(control)
                              ->text(QAccessible::Name)
                              .isEmpty(),
                         qPrintable(control->objectName()));
        }
    }

    // The reader's frames appear with their meaning; the filter keeps one
    // address; pause holds the view while the log goes on recording.
    void trafficWindowShowsFiltersAndPauses() {
        ConnectedReader f;
        TrafficLogWindow& w = f.window->logs().trafficWindow();
        w.show();
        QTableView& table = w.table();
        QCOMPARE(column(table, 7),
                 (QStringList{u"device ID request"_s, u"device ID 01-0A-FF-10-05"_s}));
        QCOMPARE(cell(table, 0, 1), u"sent"_s);
        QCOMPARE(cell(table, 0, 2), u"TCP"_s);
        QCOMPARE(cell(table, 0, 4),
                 u"192.168.0.7:%1"_s.arg(f.engines().parts().session.settings.readerPort));
        QCOMPARE(cell(table, 1, 5), u"6"_s);
        QCOMPARE(cell(table, 1, 6), u"00 01 0A FF 10 05"_s);

        f.net.tcp->receive(kCard);
        f.net.clock.advance(100);
        QTRY_COMPARE(table.model()->rowCount(), 4); // the card and the buzzer answer
        QCOMPARE(cell(table, 2, 7), u"card 12345678"_s);

        w.findChild<QLineEdit*>(u"TrafficFilter"_s)->setText(u"192.168.0.8"_s);
        QCOMPARE(table.model()->rowCount(), 0);
        w.findChild<QLineEdit*>(u"TrafficFilter"_s)->setText(u"192.168.0.7"_s);
        QCOMPARE(table.model()->rowCount(), 4);

        auto* pause = w.findChild<QPushButton*>(u"TrafficPause"_s);
        pause->click();
        QCOMPARE(pause->text(), u"Resume"_s);
        f.net.tcp->receive(kCard);
        f.net.clock.advance(100);
        QTest::qWait(3 * TrafficLogWindow::kRefreshMs);
        QCOMPARE(table.model()->rowCount(), 4);
        QCOMPARE(f.window->logs().traffic().size(), 6);
        pause->click();
        QCOMPARE(table.model()->rowCount(), 6);

        w.findChild<QPushButton*>(u"TrafficClear"_s)->click();
        QCOMPARE(table.model()->rowCount(), 0);
        QCOMPARE(f.window->logs().traffic().size(), 0);
    }

    // A long chunk shows its first bytes and how many more in the table,
    // and every byte in a copy; no cell of either log gives the view more
    // text than a screen holds.
    void longCellsAreCutBeforeTheViewShapesThem() {
        ConnectedReader f;
        TrafficLogWindow& traffic = f.window->logs().trafficWindow();
        traffic.show();
        const QByteArray junk(100'000, '\xAB');
        f.net.tcp->receive(junk);
        traffic.refresh();
        QTableView& table = traffic.table();
        const int last = table.model()->rowCount() - 1;
        QCOMPARE(cell(table, last, 5), u"100000"_s);
        const QString shown = cell(table, last, 6);
        QVERIFY2(shown.size() < 1000, qPrintable(QString::number(shown.size())));
        QCOMPARE(shown, QStringList(256, u"AB"_s).join(u' ') + u" … 99744 more bytes"_s);
        table.selectRow(last);
        QVERIFY(traffic.copyText().contains(QStringList(100'000, u"AB"_s).join(u' ')));

        CardLogWindow& cards = f.window->logs().cardWindow();
        cards.show();
        f.window->logs().cards().add(0, u"192.168.0.7"_s, QString(50'000, u'9'),
                                     QString(50'000, u'1'));
        cards.refresh();
        for (int c : {2, 3}) {
            const QString text = cell(cards.table(), 0, c);
            QCOMPARE(text.size(), 1000);
            QVERIFY(text.endsWith(u'…'));
        }
    }

    // A card whose text holds a CR or an ESC stays one line in both logs:
    // the control characters are written out, every other character kept.
    void controlCharactersOfACardAreWrittenOut() {
        ConnectedReader f;
        f.net.tcp->receive(QByteArray("\x02"
                                      "12\r\x1b"
                                      "5678\r\n\x03"));
        f.net.clock.advance(100);
        QCOMPARE(f.window->logs().cards().total(), 1u);
        CardLogWindow& cards = f.window->logs().cardWindow();
        cards.refresh();
        QCOMPARE(cell(cards.table(), 0, int(CardColumn::Card)), u"12\\r\\x1b5678"_s);
        TrafficLogWindow& traffic = f.window->logs().trafficWindow();
        traffic.refresh();
        QTableView& table = traffic.table();
        bool shown = false;
        for (int row = 0; row < table.model()->rowCount(); ++row)
            for (int c = 0; c < table.model()->columnCount(); ++c) {
                const QString text = cell(table, row, c);
                shown |= text.contains(u"12\\r\\x1b5678"_s);
                for (QChar ch : text)
                    QVERIFY2(ch.category() != QChar::Other_Control, qPrintable(text));
            }
        QVERIFY(shown);
    }

    // Rows as high as their line of text, columns as wide as an address; a
    // click on a title sorts by it, and a copy takes the titles and the rows
    // in the order shown.
    void tablesFitSortAndCopyTheirTitles() {
        ConnectedReader f;
        f.window->logs().cards().add(0, u"192.168.0.7"_s, u"02"_s, u"2"_s);
        f.window->logs().cards().add(0, u"192.168.0.7"_s, u"01"_s, u"1"_s);
        f.window->logs().cards().add(0, u"192.168.0.7"_s, u"03"_s, u"3"_s);
        TrafficLogWindow& traffic = f.window->logs().trafficWindow();
        CardLogWindow& cards = f.window->logs().cardWindow();
        for (QWidget* w : {static_cast<QWidget*>(&traffic), static_cast<QWidget*>(&cards)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        for (QTableView* table : {&traffic.table(), &cards.table()}) {
            const int line = table->fontMetrics().height();
            QVERIFY2(table->rowHeight(0) >= line && table->rowHeight(0) <= line + 8,
                     qPrintable(QString::number(table->rowHeight(0))));
            for (int c = 0; c + 1 < table->model()->columnCount(); ++c)
                QVERIFY2(table->columnWidth(c) >=
                             static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c),
                         qPrintable(table->model()->headerData(c, Qt::Horizontal).toString()));
        }

        QTableView& table = cards.table();
        const int cardColumn = int(CardColumn::Card);
        QCOMPARE(column(table, cardColumn), (QStringList{u"2"_s, u"1"_s, u"3"_s}));
        QHeaderView& titles = *table.horizontalHeader();
        const QPoint title(titles.sectionViewportPosition(cardColumn) + 5, 5);
        QTest::mouseClick(titles.viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(column(table, cardColumn), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        table.selectRow(0);
        QStringList lines = cards.copyText().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].split(u'\t')[cardColumn], u"Card"_s);
        QCOMPARE(lines[1].split(u'\t')[cardColumn], u"1"_s);
        QTest::mouseClick(titles.viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(column(table, cardColumn), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
        table.clearSelection();
        lines = cards.copyText().split(u'\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[1].split(u'\t')[cardColumn], u"3"_s);
        QTest::mouseClick(titles.viewport(), Qt::LeftButton, {}, title); // the log's own order
        QCOMPARE(column(table, cardColumn), (QStringList{u"2"_s, u"1"_s, u"3"_s}));

        // The frames sort as well: by direction, the received ones first.
        QTableView& frames = traffic.table();
        QHeaderView& frameTitles = *frames.horizontalHeader();
        const int direction = int(TrafficColumn::Direction);
        QTest::mouseClick(frameTitles.viewport(), Qt::LeftButton, {},
                          QPoint(frameTitles.sectionViewportPosition(direction) + 5, 5));
        QStringList directions = column(frames, direction);
        QVERIFY(directions.size() >= 2);
        QVERIFY(std::is_sorted(directions.begin(), directions.end()));
        QVERIFY(traffic.copyText().startsWith(u"Time\tDirection\t"_s));
    }

    void trafficCopyAndSaveTakeTheShownFrames() {
        ConnectedReader f;
        TrafficLogWindow& w = f.window->logs().trafficWindow();
        w.show();
        w.table().selectRow(1);
        w.findChild<QPushButton*>(u"TrafficCopy"_s)->click();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.endsWith(u"\t6\t00 01 0A FF 10 05\tdevice ID 01-0A-FF-10-05"_s),
                 qPrintable(copied));
        QCOMPARE(copied.count(u'\n'), 1); // the titles and the row
        w.table().clearSelection();
        QCOMPARE(w.copyText().count(u'\n'), 2); // nothing selected: both rows

        QTemporaryDir dir;
        QString error;
        QVERIFY(w.saveText(dir.filePath(u"t.txt"_s), &error));
        QVERIFY(w.savePcapng(dir.filePath(u"t.pcapng"_s), &error));
        QFile text(dir.filePath(u"t.txt"_s));
        QVERIFY(text.open(QIODevice::ReadOnly));
        QCOMPARE(text.readAll().count('\n'), 3); // titles and two frames
        QVERIFY(QFileInfo(dir.filePath(u"t.pcapng"_s)).size() > 0);
    }

    // Every card the reader sends is logged with the reader's address and
    // device ID; the same card again at once is a repeat.
    // The box on connecting is modal: the reader's ID and its first card come
    // while it is open. Every card after it still carries the ID.
    void cardsAfterTheConnectBoxCarryTheDeviceId() {
        WindowFixture f;
        TcpLink& link = f.engines().parts().winsock1();
        link.setRemoteHost(u"192.168.0.7"_s);
        link.setRemotePort(f.engines().parts().session.settings.readerPort);
        f.notices.whileOpen = [&f] {
            f.notices.whileOpen = nullptr;
            f.net.tcp->receive(QByteArray::fromHex("00010AFF1005"));
            f.net.clock.advance(100);
            f.net.tcp->receive(kCard);
            f.net.clock.advance(100);
        };
        link.connectToRemote();
        f.net.tcp->accept();
        for (int i = 0; i < 2; ++i) {
            f.net.tcp->receive(kCard);
            f.net.clock.advance(100);
        }
        const CardLog& log = f.window->logs().cards();
        QCOMPARE(log.size(), qsizetype(3));
        for (qsizetype i = 0; i < log.size(); ++i)
            QCOMPARE(log.at(i).deviceId, u"01-0A-FF-10-05"_s);
    }

    void cardLogKeepsEveryCardOfTheReader() {
        ConnectedReader f;
        CardLogWindow& w = f.window->logs().cardWindow();
        w.show();
        for (int i = 0; i < 3; ++i) {
            f.net.tcp->receive(kCard);
            f.net.clock.advance(100);
        }
        QCOMPARE(f.window->logs().cards().total(), 3u);
        w.refresh();
        QTableView& table = w.table();
        QCOMPARE(table.model()->rowCount(), 3);
        // Each row, not the first alone, names the reader it came from.
        QCOMPARE(column(table, 1), QStringList(3, u"192.168.0.7"_s));
        QCOMPARE(column(table, 2), QStringList(3, u"01-0A-FF-10-05"_s));
        QCOMPARE(column(table, 3), QStringList(3, u"12345678"_s));
        QCOMPARE(column(table, 4), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(column(table, 7), (QStringList{QString(), u"repeat"_s, u"repeat"_s}));
        QCOMPARE(w.findChild<QLabel*>(u"CardRecent"_s)->text(),
                 u"Cards in the last minute: 3 (3 in all)"_s);

        table.selectRow(2);
        w.findChild<QPushButton*>(u"CardCopy"_s)->click();
        QVERIFY(QApplication::clipboard()->text().contains(u"\t12345678\t3\t"_s));
        QTemporaryDir dir;
        QString error;
        QVERIFY(w.exportCsv(dir.filePath(u"c.csv"_s), &error));
        QFile csv(dir.filePath(u"c.csv"_s));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().count("\"12345678\""), 3);
    }

    // The export: the title row, the text fields quoted, CR LF line ends.
    void cardExportQuotesTextFields() {
        CardLog log;
        log.add(0, u"127.0.0.2"_s, u"01-0A"_s, u"12\"34,5"_s);
        const QStringList lines = cardLogCsv(log).split(u"\r\n"_s);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0],
                 u"Time,Reader IP,Device ID,Card,Times read,First seen,Last seen,Repeat"_s);
        const QString time = cardCell(log.at(0), CardColumn::Time);
        QCOMPARE(lines[1], u"%1,\"127.0.0.2\",\"01-0A\",\"12\"\"34,5\",1,%1,,"_s.arg(time));
        QCOMPARE(lines[2], QString());
    }

    // A card that a spreadsheet would take for a formula is exported as text.
    void cardExportGuardsFormulas_data() {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QString>("cell");
        QTest::newRow("=") << QByteArray("=1+2+3+4") << u"\"'=1+2+3+4\""_s;
        QTest::newRow("+") << QByteArray("+1234567") << u"\"'+1234567\""_s;
        QTest::newRow("-") << QByteArray("-1234567") << u"\"'-1234567\""_s;
        QTest::newRow("@") << QByteArray("@SUM(A1)") << u"\"'@SUM(A1)\""_s;
        QTest::newRow("digits") << QByteArray("12345678") << u"\"12345678\""_s;
    }
    void cardExportGuardsFormulas() {
        QFETCH(QByteArray, card);
        QFETCH(QString, cell);
        ConnectedReader f;
        CardLogWindow& w = f.window->logs().cardWindow();
        f.net.tcp->receive("\x02" + card + "\r\n\x03");
        f.net.clock.advance(100);
        QCOMPARE(f.window->logs().cards().total(), 1u);
        QTemporaryDir dir;
        QString error;
        QVERIFY(w.exportCsv(dir.filePath(u"c.csv"_s), &error));
        QFile csv(dir.filePath(u"c.csv"_s));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString row = QString::fromUtf8(csv.readAll()).split(u"\r\n"_s).value(1);
        QCOMPARE(row.section(u',', 3, 3), cell);
    }

    // A tab or a CR at the start, which no card frame carries, is guarded alike.
    void cardExportGuardsTabAndCr() {
        CardLog log;
        log.add(0, u"127.0.0.2"_s, u"\t=1"_s, u"\r=1"_s);
        const QString row = cardLogCsv(log).split(u"\r\n"_s).value(1);
        QVERIFY2(row.contains(u",\"'\t=1\",\"'\r=1\","_s), qPrintable(row));
    }

    // The logs' save dialogs suggest a dated name and add the format's
    // extension to a name typed without one.
    void saveDialogsNameTheFile_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("written");
        const QString date = QDate::currentDate().toString(Qt::ISODate);
        QTest::newRow("text") << u"TrafficSaveText"_s << u"traffic-filtered"_s
                              << u"traffic-%1.txt"_s.arg(date) << u"traffic-filtered.txt"_s;
        QTest::newRow("capture") << u"TrafficSavePcapng"_s << u"capture"_s
                                 << u"traffic-%1.pcapng"_s.arg(date) << u"capture.pcapng"_s;
        QTest::newRow("cards") << u"CardExportCsv"_s << u"cards"_s << u"cards-%1.csv"_s.arg(date)
                               << u"cards.csv"_s;
        QTest::newRow("its own extension kept")
            << u"CardExportCsv"_s << u"door.CSV"_s << u"cards-%1.csv"_s.arg(date) << u"door.CSV"_s;
    }
    void saveDialogsNameTheFile() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, suggested);
        QFETCH(QString, written);
        ConnectedReader f;
        QTemporaryDir dir;
        f.notices.fileAnswer = dir.filePath(typed);
        QPushButton* save = f.window->findChild<QPushButton*>(button);
        QVERIFY(save);
        save->click();
        QCOMPARE(f.notices.suggestedNames, QStringList{suggested});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QVERIFY(QFileInfo(dir.filePath(written)).size() > 0);
    }
};

QTEST_MAIN(LogWindowsTest)
#include "log_windows_test.moc"
