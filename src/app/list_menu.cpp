#include "app/list_menu.h"

#include "app/window_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>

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
    const std::pair<QString, QString> items[] = {
        {WindowText::tr("Copy IP"), ip},
        {WindowText::tr("Copy MAC"), mac},
        {WindowText::tr("Copy row"), QStringList{ip, mac}.join(u'\t')}};
    for (const auto& [caption, text] : items) {
        QAction* action = menu->addAction(caption);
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

// Enter or Space chooses the row the keyboard is on, as a click does; the
// chosen row again is chosen anew.
class ChoosingKeysFilter : public QObject {
public:
    explicit ChoosingKeysFilter(QListWidget& list) : QObject(&list), m_list(list) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        QListWidgetItem* item = m_list.currentItem();
        if (!item || (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space))
            return QObject::eventFilter(watched, event);
        m_list.clearSelection();
        item->setSelected(true);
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
        list.installEventFilter(new ChoosingKeysFilter(list));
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
