// What users of such a tool expect of the window: a tooltip on every button,
// check box and input, the shortcuts and mnemonics in the menus, items that
// follow their buttons, F1, File with Quit before View, tool windows for the
// notices, Help's About box, and the Message frame's text to select and copy.
#include "window_fixture.h"

#include "app/widgets/about_box.h"
#include "app/widgets/control_names.h"
#include "app/widgets/fitting_label.h"
#include "app/widgets/window_language.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QTest>
#include <functional>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

class WindowHabitsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void everyButtonCheckBoxAndInputHasATooltip() {
        QWidget* client = m_fixture->window->findChild<QWidget*>(u"client"_s);
        int tipped = 0;
        for (QWidget* w : client->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                                 (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parent()));
            if (!control)
                continue;
            QVERIFY2(!w->toolTip().trimmed().isEmpty(), qPrintable(w->objectName()));
            ++tipped;
        }
        QVERIFY(tipped >= 60);
        QCOMPARE(m_fixture->controls().button(control::Command16).toolTip(),
                 u"Search the LAN for modules (F5)"_s);
    }

    void menusShowTheShortcuts_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Search Device") << u"File"_s << u"SearchAction"_s << QKeySequence(Qt::Key_F5);
        QTest::newRow("Quit") << u"File"_s << u"QuitAction"_s << QKeySequence(u"Ctrl+Q"_s);
        QTest::newRow("Traffic log") << u"View"_s << u"TrafficLogAction"_s << QKeySequence(u"Ctrl+T"_s);
        QTest::newRow("Card log") << u"View"_s << u"CardLogAction"_s << QKeySequence(u"Ctrl+K"_s);
    }
    void menusShowTheShortcuts() {
        QFETCH(QString, menu);
        QFETCH(QString, action);
        QFETCH(QKeySequence, keys);
        auto* holder = m_fixture->window->menuBar()->findChild<QMenu*>(menu);
        QVERIFY(holder);
        auto* item = holder->findChild<QAction*>(action);
        QVERIFY(item && holder->actions().contains(item));
        QCOMPARE(item->shortcut(), keys);
        QVERIFY(!item->text().isEmpty());
    }

    // Every menu and item is reached by its mnemonic, in both languages:
    // each menu's mnemonics differ, and the menu bar reads as one bar.
    void everyMenuAndItemHasAMnemonic_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("bar");
        QTest::newRow("original") << false
                                  << QStringList{u"File(&F)"_s, u"View(&V)"_s, u"Tools(&T)"_s,
                                                 u"Help(&H)"_s};
        QTest::newRow("English") << true
                                 << QStringList{u"&File"_s, u"&View"_s, u"&Tools"_s, u"&Help"_s};
    }
    void everyMenuAndItemHasAMnemonic() {
        QFETCH(bool, english);
        QFETCH(QStringList, bar);
        m_fixture.reset();
        QVERIFY(useLanguage(english ? Language::English : Language::Original));
        m_fixture = std::make_unique<WindowFixture>();
        QStringList shown;
        for (QAction* menu : m_fixture->window->menuBar()->actions())
            shown << menu->text();
        QCOMPARE(shown, bar);
        int items = 0;
        const std::function<void(QMenu&)> check = [&](QMenu& menu) {
            QStringList keys;
            for (QAction* item : menu.actions()) {
                if (item->isSeparator() || (!item->isEnabled() && !item->menu()))
                    continue; // a line that only says something
                const QKeySequence key = QKeySequence::mnemonic(item->text());
                QVERIFY2(!key.isEmpty(), qPrintable(item->text()));
                QVERIFY2(!keys.contains(key.toString()), qPrintable(item->text()));
                keys << key.toString();
                ++items;
                if (item->menu())
                    check(*item->menu());
            }
        };
        for (QAction* menu : m_fixture->window->menuBar()->actions())
            check(*menu->menu());
        QCOMPARE(items, 11);
        QVERIFY(useLanguage(Language::Original));
    }

    // A menu item with a button twin is enabled exactly when the button is,
    // and its shortcut does nothing while it is not.
    void menuItemsFollowTheirButtons() {
        QPushButton& search = m_fixture->controls().button(control::Command16);
        QAction& item = *m_fixture->window->findChild<QAction*>(u"SearchAction"_s);
        m_fixture->window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_fixture->window.get()));
        search.setEnabled(false);
        QVERIFY(!item.isEnabled());
        QTest::keyClick(m_fixture->window.get(), Qt::Key_F5);
        QCOMPARE(m_fixture->controls().lamp(control::ShapeE).state(), LampState::DarkGrey);
        QVERIFY(m_fixture->net.udp->sent.isEmpty());
        search.parentWidget()->setEnabled(false); // the button's frame, say
        search.setEnabled(true);
        QVERIFY(!item.isEnabled());
        search.parentWidget()->setEnabled(true);
        QVERIFY(item.isEnabled());
        QTest::keyClick(m_fixture->window.get(), Qt::Key_F5);
        QCOMPARE(m_fixture->controls().lamp(control::ShapeE).state(), LampState::Red);
    }

    void f1OpensTheHelpWindow() {
        m_fixture->window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_fixture->window.get()));
        QTest::keyClick(m_fixture->window.get(), Qt::Key_F1);
        QCOMPARE(m_fixture->notices.modalWindows, QStringList{u"reader"_s});
    }

    // The notices are tool windows: a title and a close button, neither
    // minimise nor maximise.
    void noticesAreToolWindows() {
        for (const QString& name : {u"scanstatus"_s, u"main"_s}) {
            auto* notice = m_fixture->window->findChild<QWidget*>(name);
            QVERIFY(notice && notice->isWindow());
            const Qt::WindowFlags flags = notice->windowFlags();
            QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
            QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint));
            QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
        }
    }

    void fileComesFirstAndItsItemsWork() {
        const QList<QAction*> menus = m_fixture->window->menuBar()->actions();
        QCOMPARE(menus.size(), 4);
        QCOMPARE(menus[0]->text(), u"File(&F)"_s);
        QCOMPARE(menus[1]->text(), u"View(&V)"_s);
        QCOMPARE(menus[2]->text(), u"Tools(&T)"_s);
        QCOMPARE(menus[3]->text(), u"Help(&H)"_s);

        // "Search Device" from the menu does what the button does.
        m_fixture->window->findChild<QAction*>(u"SearchAction"_s)->trigger();
        QCOMPARE(m_fixture->controls().lamp(control::ShapeE).state(), LampState::Red);

        m_fixture->window->show();
        m_fixture->window->findChild<QAction*>(u"QuitAction"_s)->trigger();
        QVERIFY(!m_fixture->window->isVisible());
    }

    // The box goes through the notices, so that it records rather than blocks.
    // No developer's commands: the version, the licence, the settings file
    // and the manual pages, which the build makes beside the programs.
    void aboutTellsVersionLicenceSettingsAndManual() {
        m_fixture->window->findChild<QAction*>(u"AboutAction"_s)->trigger();
        QCOMPARE(m_fixture->notices.modalWindows, QStringList{u"AboutBox"_s});
        const QString text = aboutText();
        QVERIFY(text.contains(u"Reader Module Tool %1"_s.arg(QStringLiteral(RMT_VERSION))));
        QVERIFY(text.contains(u"\nLicence: MIT\n"_s));
        QVERIFY(settingsFilePath().endsWith(u"/reader-module-tool/reader-module-tool.ini"_s));
        QVERIFY(text.contains(settingsFilePath()));
        // The pages the build made beside its programs; a build that makes
        // none (the sanitizers') names the installed place.
        const QDir built(QCoreApplication::applicationDirPath() + u"/../man"_s);
        QCOMPARE(manualPagesDirectory(), built.exists(u"reader-module-tool.1.gz"_s)
                                             ? built.canonicalPath()
                                             : u"/usr/share/man/man1"_s);
        QVERIFY(text.contains(u"man reader-module-tool"_s));
        QVERIFY(text.contains(u"(in %1)"_s.arg(manualPagesDirectory())));
        QVERIFY(!text.contains(u"scripts/"_s));
        const auto box = makeAboutBox(m_fixture->window.get());
        QCOMPARE(box->findChild<QLabel*>(u"AboutText"_s)->text(), text);
    }

    // Selected with the keyboard or the mouse, copied with Ctrl+C; the lines
    // of a record copy as lines.
    void messageTextSelectsAndCopies() {
        m_fixture->window->show();
        auto& message = m_fixture->controls().get<FittingLabel>(control::message);
        message.setText(u"Operation Mode: TCP Server\r\nPort: 50000"_s);
        m_fixture->window->grab();
        QCOMPARE(message.focusPolicy(), Qt::StrongFocus);
        QApplication::clipboard()->clear();
        QTest::keyClick(&message, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&message, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), u"Operation Mode: TCP Server\nPort: 50000"_s);

        QTest::keyClick(&message, Qt::Key_Home);
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(&message, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(message.selection(), u"Operation"_s);

        const QPoint start = message.contentsRect().topLeft() + QPoint(1, 4);
        QTest::mousePress(&message, Qt::LeftButton, {}, start);
        QTest::mouseMove(&message, start + QPoint(message.width() / 2, 0));
        QVERIFY(message.selection().startsWith(u"Op"_s));
        QTest::mouseRelease(&message, Qt::LeftButton, {}, start + QPoint(message.width() / 2, 0));

        message.setText(QString());
        m_fixture->window->grab();
        QCOMPARE(message.focusPolicy(), Qt::NoFocus); // no empty tab stop
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

QTEST_MAIN(WindowHabitsTest)
#include "habits_test.moc"
