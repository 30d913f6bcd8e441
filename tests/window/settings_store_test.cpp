// The remembered settings in a scratch settings file: what one window leaves
// when it closes, the next one starts with; the broadcast address given on
// the command line wins and is kept.
#include "app/widgets/control_names.h"
#include "app/window/settings_store.h"
#include "window_fixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {
// The screen part that windows may use, without the space task bars reserve. It is a function
// rather than a constant because primaryScreen() needs the running application, which does not
// exist yet when globals are initialised.
QRect screenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

// Each test has a settings file of its own in a temporary directory, filled either by an earlier
// run of the store or by hand under the raw keys. A new QSettings, store and window then stand for
// the next start of the program, and attach() is the step that brings the kept values into the
// window. The language and the broadcast address are asked of the store directly, without a
// window.
class SettingsStoreTest : public QObject {
    Q_OBJECT
private slots:
    void inputsAndLogWindowsSurviveARestart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"settings.ini"_s);
        // Declared outside the block because it has to outlive the first run and be compared in
        // the second.
        QRect trafficPlace;
        {
            // The block is the first run. At its end the window goes first, then the store, then
            // the QSettings, whose destructor writes what is still pending, so the second run
            // reads a finished file.
            QSettings file(path, QSettings::IniFormat);
            SettingsStore store(file);
            WindowFixture f;
            store.attach(*f.window);
            Controls& c = f.controls();
            c.option(control::SweepTypedNet).setChecked(true);
            // These values differ from the built-in ones, such as 192 in the first address box and
            // 300 for the time, so a store that restored nothing would fail the checks below.
            const QStringList typed{u"10"_s, u"1"_s, u"2"_s};
            for (int i = 0; i < 3; ++i)
                c.text(control::DirectIp[i]).setText(typed[i]);
            c.text(control::DirectIp[3]).setText(u"200"_s);
            c.text(control::SweepProbes).setText(u"16"_s);
            c.text(control::SweepFirstHost).setText(u"20"_s);
            c.text(control::SweepTime).setText(u"150"_s);
            c.combo(control::KANUM).setCurrentIndex(2);
            f.window->show();
            f.window->logs().trafficAction().trigger();
            f.window->logs().trafficWindow().setGeometry(40, 60, 700, 300);
            QVERIFY(QTest::qWaitForWindowExposed(&f.window->logs().trafficWindow()));
            // Read back after the window is exposed, since the window system may have given it
            // another place or size than the one asked for.
            trafficPlace = f.window->logs().trafficWindow().geometry();
            f.window->close();
        }
        QSettings file(path, QSettings::IniFormat);
        SettingsStore store(file);
        WindowFixture f;
        Controls& c = f.controls();
        // Checked before attach(), to show that the tick found afterwards comes from the file and
        // not from a new window's own state.
        QVERIFY(!c.option(control::SweepTypedNet).isChecked());
        store.attach(*f.window);
        QVERIFY(c.option(control::SweepTypedNet).isChecked());
        QCOMPARE(c.text(control::DirectIp[0]).text(), u"10"_s);
        QCOMPARE(c.text(control::DirectIp[2]).text(), u"2"_s);
        QCOMPARE(c.text(control::DirectIp[3]).text(), u"200"_s);
        QCOMPARE(c.text(control::SweepProbes).text(), u"16"_s);
        QCOMPARE(c.text(control::SweepFirstHost).text(), u"20"_s);
        QCOMPARE(c.text(control::SweepTime).text(), u"150"_s);
        QCOMPARE(c.combo(control::KANUM).currentIndex(), 2);
        LogWindows& logs = f.window->logs();
        QVERIFY(logs.trafficAction().isChecked() && logs.trafficWindow().isVisible());
        QVERIFY(!logs.cardAction().isChecked() && !logs.cardWindow().isVisible());
        // Only the size is compared, because the position is partly the window system's choice.
        QCOMPARE(logs.trafficWindow().geometry().size(), trafficPlace.size());
    }

    // A place kept on a screen that is gone, or at a smaller scale on a
    // larger one, opens whole on the screen there is.
    void aPlaceOffTheScreenOpensOnIt_data() {
        QTest::addColumn<QRect>("kept");
        QTest::newRow("right of and below the screen") << QRect(5000, 4000, 500, 300);
        QTest::newRow("left of and above it") << QRect(-3000, -2000, 500, 300);
        // right() is the last column inside the area. With an area 800 wide from 0 it is 799, so
        // the window starts at 599: 201 of its 500 columns are on the screen and 299 beyond it.
        QTest::newRow("half off the right edge") << QRect(screenArea().right() - 200, 50, 500, 300);
        // Moving the window is not enough for this row; it has to shrink as well.
        QTest::newRow("larger than the screen") << QRect(0, 0, 5000, 4000);
    }
    void aPlaceOffTheScreenOpensOnIt() {
        QFETCH(QRect, kept);
        QTemporaryDir dir;
        QSettings file(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
        {
            // The kept geometry is a byte array in Qt's own format, so a widget that is never
            // shown makes it from the wanted rectangle.
            QWidget elsewhere;
            elsewhere.setGeometry(kept);
            file.setValue(u"logs/traffic/geometry"_s, elsewhere.saveGeometry());
            // Without this key the log window would stay closed after attach() and the wait for it
            // below would run out.
            file.setValue(u"logs/traffic/visible"_s, true);
        }
        SettingsStore store(file);
        WindowFixture f;
        f.window->show(); // as the program does before it restores the places
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        store.attach(*f.window);
        QWidget& traffic = f.window->logs().trafficWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&traffic));
        // The frame is tested, not just the contents, so a title bar or border past the edge fails
        // too. The message gives the place found as x,y and width x height.
        QVERIFY2(screenArea().contains(traffic.frameGeometry()),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(traffic.frameGeometry().x())
                                .arg(traffic.frameGeometry().y())
                                .arg(traffic.frameGeometry().width())
                                .arg(traffic.frameGeometry().height())));
    }

    // No file exists at this path, so the store finds no keys, and attach() must leave every input
    // as the window made it.
    void anEmptyFileKeepsTheBuiltInInputs() {
        QTemporaryDir dir;
        QSettings file(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
        SettingsStore store(file);
        WindowFixture f;
        store.attach(*f.window);
        Controls& c = f.controls();
        QVERIFY(c.option(u"SweepOwnNet"_s).isChecked());
        QCOMPARE(c.text(control::DirectIp[0]).text(), u"192"_s);
        QCOMPARE(c.text(control::SweepTime).text(), u"300"_s);
        QCOMPARE(c.combo(control::KANUM).currentIndex(), 0);
        QVERIFY(!f.window->logs().trafficWindow().isVisible());
    }

    void broadcastGivenWinsAndIsKept_data() {
        // Each entry is one run of the program on the same file, paired by position with the
        // address that run must use.
        QTest::addColumn<QStringList>("givenPerRun"); // empty: not given
        QTest::addColumn<QStringList>("usedPerRun");
        const QString all = u"255.255.255.255"_s;
        QTest::newRow("never given") << QStringList{QString(), QString()} << QStringList{all, all};
        QTest::newRow("given once, then remembered")
            << QStringList{u"127.255.255.255"_s, QString()}
            << QStringList{u"127.255.255.255"_s, u"127.255.255.255"_s};
        QTest::newRow("given again")
            << QStringList{u"127.255.255.255"_s, u"10.0.0.255"_s, QString()}
            << QStringList{u"127.255.255.255"_s, u"10.0.0.255"_s, u"10.0.0.255"_s};
    }
    void broadcastGivenWinsAndIsKept() {
        QFETCH(QStringList, givenPerRun);
        QFETCH(QStringList, usedPerRun);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"settings.ini"_s);
        QStringList used;
        for (const QString& given : givenPerRun) {
            QSettings file(path, QSettings::IniFormat);
            // The second argument is the answer when no address is given and none is kept.
            used << SettingsStore(file).broadcastAddress(given, u"255.255.255.255"_s);
        }
        QCOMPARE(used, usedPerRun);
    }

    // A remembered broadcast address that is no dotted IPv4 address (the file
    // edited by hand) is refused at start in a box, and not used: the search
    // goes on every adapter, the one address offered is the built-in one.
    void aBadBroadcastAddressIsRefusedAtStart_data() {
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<QString>("used");
        QTest::addColumn<bool>("refused");
        const QString all = u"255.255.255.255"_s;
        QTest::newRow("not an address") << "999.1.1.1"_ba << all << true;
        QTest::newRow("empty") << ""_ba << all << true;
        QTest::newRow("a host name") << "lan"_ba << all << true;
        QTest::newRow("good") << "127.255.255.255"_ba << u"127.255.255.255"_s << false;
        // 010 must become 10, not the octal 8. The address is used in its plain form, while the
        // file keeps the spelling it had.
        QTest::newRow("leading zeros, read as decimal")
            << "010.001.002.255"_ba << u"10.1.2.255"_s << false;
    }
    void aBadBroadcastAddressIsRefusedAtStart() {
        QFETCH(QByteArray, kept);
        QFETCH(QString, used);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"settings.ini"_s);
        {
            // Written as raw text, as a hand edit would be. The block closes the file before
            // QSettings reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[network]\nbroadcast=" + kept + "\n");
        }
        QSettings file(path, QSettings::IniFormat);
        SettingsStore store(file);
        // An empty command line gives no address, so the remembered one is the only candidate
        // besides the built-in one.
        const NetSettings settings = startSettings(parseCommandLine({}), &store);
        QCOMPARE(settings.broadcastAddress, used);
        WindowFixture f(settings);
        store.attach(*f.window);
        // Both place marks are filled in one arg() call, so a "%2" within the path could not be
        // taken for the second mark.
        const QList<RecordedMessage> box{
            {u"The broadcast address remembered in %1, \"%2\", is not an IPv4 address such as "
             u"192.168.0.255; it is not used, and the search goes on every adapter."_s.arg(
                 path, QString::fromLatin1(kept)),
             u"warning"_s}};
        QCOMPARE(f.notices.messages, refused ? box : QList<RecordedMessage>{});
        // Holds for the good address too: remembering one does not narrow the search, it only
        // changes the last entry offered in the list.
        QCOMPARE(f.engines().searchScope().kind, SearchScope::Kind::AllAdapters);
        QComboBox& searchOn = f.controls().combo(control::SearchOn);
        QCOMPARE(searchOn.currentIndex(), 0);
        QCOMPARE(searchOn.itemText(searchOn.count() - 1), used);
        // Refusing the address must not overwrite what the user wrote in the file.
        QCOMPARE(file.value(u"network/broadcast"_s).toString(), QString::fromLatin1(kept));
    }

    // The language chosen in View -> Language is the next start's.
    void theLanguageChosenIsKept() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"settings.ini"_s);
        // Both choices go through the same file, so the second pass also shows that a new choice
        // replaces the one kept before.
        for (const auto& [choice, kept] :
             {std::pair{control::LanguageEnglishAction, Language::English},
              std::pair{control::LanguageOriginalAction, Language::Original}}) {
            {
                QSettings file(path, QSettings::IniFormat);
                SettingsStore store(file);
                WindowFixture f;
                store.attach(*f.window);
                f.window->findChild<QAction*>(choice.toString())->trigger();
                f.window->close();
            }
            QSettings file(path, QSettings::IniFormat);
            QCOMPARE(SettingsStore(file).language(), kept);
        }
    }

    // A file that an earlier version of the tool wrote, under the keys it used.
    void aFileOfEarlierRunsIsRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"settings.ini"_s);
        {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            // In the INI format a backslash in a key separates groups, so cards\visible under
            // [logs] is the key logs/cards/visible. Renaming a key in the store without still
            // reading the old one breaks this test.
            earlier.write("[network]\nbroadcast=127.255.255.255\n"
                          "[window]\nlanguage=english\n"
                          "[sweep]\ntypedNetwork=true\nnetwork1=10\nnetwork2=9\nnetwork3=8\n"
                          "lastHost=77\nfirstHost=5\nmsPerHost=120\nprobesAtOnce=8\n"
                          "[reader]\ncardType=2\n"
                          "[logs]\ncards\\visible=true\ntraffic\\visible=false\n");
        }
        QSettings file(path, QSettings::IniFormat);
        SettingsStore store(file);
        QCOMPARE(store.language(), Language::English);
        // Nothing is given here, so the file's address must win over the built-in one.
        QCOMPARE(store.broadcastAddress({}, u"255.255.255.255"_s), u"127.255.255.255"_s);
        WindowFixture f;
        store.attach(*f.window);
        Controls& c = f.controls();
        QVERIFY(c.option(control::SweepTypedNet).isChecked());
        QStringList direct;
        for (QStringView box : control::DirectIp)
            direct << c.text(box).text();
        // network1 to network3 fill the first three boxes and lastHost the fourth. The outer
        // parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(direct, (QStringList{u"10"_s, u"9"_s, u"8"_s, u"77"_s}));
        QCOMPARE(c.text(control::SweepFirstHost).text(), u"5"_s);
        QCOMPARE(c.text(control::SweepTime).text(), u"120"_s);
        QCOMPARE(c.text(control::SweepProbes).text(), u"8"_s);
        QCOMPARE(c.combo(control::KANUM).currentIndex(), 2);
        // The file has no geometry for either window, so visibility must be restored without a
        // kept place.
        QVERIFY(f.window->logs().cardWindow().isVisible());
        QVERIFY(!f.window->logs().trafficWindow().isVisible());
    }
};

// Creates the application object before any test runs. The .moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
