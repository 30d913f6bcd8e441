// The context menu of the device lists: each item copies its text of the
// row under the pointer, on both lists; without a row nothing is copied.
#include "app/widgets/control_names.h"
#include "app/window/list_menu.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

using namespace rmt;
using namespace rmt::test;
using namespace Qt::StringLiterals;

namespace {

void addDevices(Controls& c) {
    c.list(control::ListIP).addItems({u"127.0.0.2"_s, u"127.0.0.3"_s});
    c.list(control::ListMAC).addItems({u"00-90-A0-00-00-01"_s, u"00-90-A0-00-00-02"_s});
}

QStringList captions(QMenu& menu) {
    QStringList out;
    for (QAction* a : menu.actions())
        out << QString(a->text()).remove(u'&'); // the text shown, without its mnemonic
    return out;
}

} // namespace

class ListMenuTest : public QObject {
    Q_OBJECT
private slots:
    void eachItemCopiesItsTextOfTheRow_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Copy IP") << 0 << u"127.0.0.3"_s;
        QTest::newRow("Copy MAC") << 1 << u"00-90-A0-00-00-02"_s;
        QTest::newRow("Copy row") << 2 << u"127.0.0.3\t00-90-A0-00-00-02"_s;
    }
    void eachItemCopiesItsTextOfTheRow() {
        QFETCH(int, item);
        QFETCH(QString, copied);
        WindowFixture f;
        addDevices(f.controls());
        const auto menu = makeListMenu(f.window->controls(), 1, f.window.get());
        QCOMPARE(captions(*menu), (QStringList{u"Copy IP"_s, u"Copy MAC"_s, u"Copy row"_s}));
        QApplication::clipboard()->clear();
        menu->actions()[item]->trigger();
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    void noRowDisablesEveryItem() {
        WindowFixture f;
        const auto menu = makeListMenu(f.window->controls(), -1, f.window.get());
        for (QAction* a : menu->actions())
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    }

    // A right click on either list opens the menu for the row under it.
    void bothListsOpenTheMenu() {
        WindowFixture f;
        addDevices(f.controls());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        for (QStringView name : {control::ListIP, control::ListMAC}) {
            QListWidget& list = f.controls().list(name);
            QStringList shown;
            QTimer::singleShot(50, [&shown] {
                if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    shown = captions(*popup);
                    popup->actions()[0]->trigger();
                    popup->close();
                }
            });
            const QPoint firstRow = list.visualItemRect(list.item(0)).center();
            emit list.customContextMenuRequested(firstRow);
            QCOMPARE(shown, (QStringList{u"Copy IP"_s, u"Copy MAC"_s, u"Copy row"_s}));
            QCOMPARE(QApplication::clipboard()->text(), u"127.0.0.2"_s);
        }
    }

    // Shift+F10 and the menu key open the menu of the row the keyboard is on;
    // its items have their mnemonics.
    void theKeyboardOpensTheMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }
    void theKeyboardOpensTheMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        WindowFixture f;
        addDevices(f.controls());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QListWidget& list = f.controls().list(control::ListMAC);
        list.setCurrentRow(1, QItemSelectionModel::NoUpdate);
        QStringList texts;
        QTimer::singleShot(50, [&texts] {
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : popup->actions())
                    texts << a->text();
                popup->actions()[1]->trigger();
                popup->close();
            }
        });
        QTest::keyClick(&list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(texts, (QStringList{u"Copy &IP"_s, u"Copy &MAC"_s, u"Copy &row"_s}));
        QCOMPARE(QApplication::clipboard()->text(),
                 f.controls().list(control::ListMAC).item(1)->text());
    }

    // A real right click opens the menu and chooses nothing: after "Search
    // Device" no reader is connected, on another row or on the chosen one.
    void rightClickChoosesNothing() {
        WindowFixture f;
        f.click(u"Command16"_s);
        addDevices(f.controls());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QListWidget& list = f.controls().list(control::ListIP);
        for (int row : {1, 1}) {
            bool menuShown = false;
            QTimer::singleShot(50, [&menuShown] {
                if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    menuShown = true;
                    popup->close();
                }
            });
            const QPoint at = list.visualItemRect(list.item(row)).center();
            QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
            // The menu event the platform sends on a right click.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at,
                                        list.viewport()->mapToGlobal(at));
            QApplication::sendEvent(list.viewport(), &menuEvent);
            QVERIFY(menuShown);
            QCOMPARE(f.net.tcp->connectAttempts, QStringList{});
            QVERIFY(list.selectedItems().isEmpty());
        }
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(1)).center());
        QCOMPARE(f.net.tcp->connectAttempts.size(), 1); // a left click chooses
    }

    // The keyboard moves along the rows without choosing; Enter or Space
    // chooses the row it is on, the chosen one again too.
    void enterOrSpaceChooses() {
        WindowFixture f;
        f.click(u"Command16"_s);
        addDevices(f.controls());
        QListWidget& list = f.controls().list(control::ListIP);
        list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
        QCOMPARE(f.net.tcp->connectAttempts.size(), 0);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(f.net.tcp->connectAttempts, QStringList{u"127.0.0.2:50000"_s});
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(f.net.tcp->connectAttempts.size(), 2);
    }
};

QTEST_MAIN(ListMenuTest)
#include "list_menu_test.moc"
