#include "app/list_menu.h"

#include "app/control_names.h"

#include <QApplication>
#include <QClipboard>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

QString rowText(QListWidget& list, int row) {
    const QListWidgetItem* item = row >= 0 ? list.item(row) : nullptr;
    return item ? item->text() : QString();
}

} // namespace

std::unique_ptr<QMenu> makeListMenu(Controls& controls, int row, QWidget* parent) {
    const QString ip = rowText(controls.list(control::ListIP), row);
    const QString mac = rowText(controls.list(control::ListMAC), row);
    auto menu = std::make_unique<QMenu>(parent);
    menu->setObjectName(u"ListMenu"_s);
    const std::pair<QString, QString> items[] = {{u"Copy IP"_s, ip},
                                                 {u"Copy MAC"_s, mac},
                                                 {u"Copy row"_s, QStringList{ip, mac}.join(u'\t')}};
    for (const auto& [caption, text] : items) {
        QAction* action = menu->addAction(caption);
        action->setEnabled(!ip.isEmpty() || !mac.isEmpty());
        QObject::connect(action, &QAction::triggered, menu.get(),
                         [text] { QApplication::clipboard()->setText(text); });
    }
    return menu;
}

void installListMenus(Controls& controls) {
    for (QStringView name : {control::ListIP, control::ListMAC}) {
        QListWidget& list = controls.list(name);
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
