#include "app/window/list_menu.h"

#include "app/widgets/menu_items.h"
#include "app/widgets/window_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <tuple>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

QString rowText(QListWidget& list, int row) {
    const QListWidgetItem* item = row >= 0 ? list.item(row) : nullptr;
    return item ? item->text() : QString();
}

} // namespace

std::unique_ptr<QMenu> makeListMenu(Form1Controls& controls, int row, QWidget* parent) {
    const QString ip = rowText(*controls.ListIP, row);
    const QString mac = rowText(*controls.ListMAC, row);
    auto menu = std::make_unique<QMenu>(parent);
    menu->setObjectName(u"ListMenu"_s);
    const std::tuple<QString, QChar, QString> items[] = {
        {WindowText::tr("Copy IP"), u'I', ip},
        {WindowText::tr("Copy MAC"), u'M', mac},
        {WindowText::tr("Copy row"), u'R', QStringList{ip, mac}.join(u'\t')}};
    for (const auto& [caption, key, text] : items) {
        QAction* action = menu->addAction(withMnemonic(caption, key));
        action->setEnabled(!ip.isEmpty() || !mac.isEmpty());
        QObject::connect(action, &QAction::triggered, menu.get(),
                         [text] { QApplication::clipboard()->setText(text); });
    }
    return menu;
}

namespace {

// A right button on a row opens the menu and chooses nothing: the list never
// sees the press, so neither the selection nor a press on the chosen row
// (which connects again) follows from it.
class RightPressFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonRelease ||
                           event->type() == QEvent::MouseButtonDblClick;
        if (press && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Shift+F10, or the menu key, opens the menu of the row the keyboard is on,
// beside that row.
class MenuKeyFilter : public QObject {
public:
    explicit MenuKeyFilter(QListWidget& list) : QObject(&list), m_list(list) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool menuKey = key->key() == Qt::Key_Menu ||
                             (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (!menuKey)
            return QObject::eventFilter(watched, event);
        const QListWidgetItem* item = m_list.currentItem();
        emit m_list.customContextMenuRequested(item ? m_list.visualItemRect(item).center()
                                                    : QPoint(0, 0));
        return true;
    }

private:
    QListWidget& m_list;
};

} // namespace

void installListMenus(Form1Controls& controls) {
    for (QListWidget* each : {controls.ListIP, controls.ListMAC}) {
        QListWidget& list = *each;
        list.viewport()->installEventFilter(new RightPressFilter(&list));
        list.installEventFilter(new MenuKeyFilter(list));
        list.setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(&list, &QWidget::customContextMenuRequested, &list,
                         [&controls, &list](const QPoint& at) {
                             const QListWidgetItem* item = list.itemAt(at);
                             const int row = item ? list.row(item) : list.currentRow();
                             const auto menu = makeListMenu(controls, row, &list);
                             menu->exec(list.viewport()->mapToGlobal(at));
                         });
    }
}

} // namespace rmt
