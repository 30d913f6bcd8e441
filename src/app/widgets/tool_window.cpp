#include "app/widgets/tool_window.h"

#include <QHeaderView>
#include <QScreen>
#include <algorithm>

namespace rmt {

QPushButton* toolButton(const QString& text, const char* name, const QString& tip) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(QString(text).remove(u'…'));
    b->setToolTip(tip);
    return b;
}

QTableView* toolTable(QAbstractItemModel& model, const char* name, const QString& accessibleName,
                      const QString& tip) {
    auto* view = new QTableView;
    view->setObjectName(QString::fromLatin1(name));
    view->setAccessibleName(accessibleName);
    view->setToolTip(tip);
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setTabKeyNavigation(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    return view;
}

void placeOnMainWindow(QWidget& window) {
    QWidget* main = window.parentWidget();
    QScreen* screen = main ? main->screen() : window.screen();
    const QRect room = screen->availableGeometry();
    // The frame the window manager adds, as the main window has it.
    const QSize frame = main ? main->frameGeometry().size() - main->size() : QSize();
    window.resize(std::min(window.width(), room.width() - frame.width()),
                  std::min(window.height(), room.height() - frame.height()));
    QRect at(QPoint(), window.size() + frame);
    at.moveCenter(main ? main->frameGeometry().center() : room.center());
    at.moveRight(std::min(at.right(), room.right()));
    at.moveBottom(std::min(at.bottom(), room.bottom()));
    at.moveLeft(std::max(at.left(), room.left()));
    at.moveTop(std::max(at.top(), room.top()));
    window.move(at.topLeft());
}

} // namespace rmt
