#include "app/window/list_menu.h"

#include "app/widgets/window_texts.h"

#include <QApplication>
#include <QClipboard>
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

} // namespace

void installListMenus(Form1Controls& controls) {
    for (QListWidget* each : {controls.ListIP, controls.ListMAC}) {
        QListWidget& list = *each;
        list.viewport()->installEventFilter(new RightPressFilter(&list));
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
