#include "app/widgets/client_view.h"
#include "app/widgets/window_texts.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QWindow>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// What a window manager's frame takes where the window's own frame cannot be
// measured (before it is first shown, or without a window manager): borders
// and a title bar.
constexpr QMargins kFrameAllowance{8, 32, 8, 8};

QMargins frameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    const QMargins measured = handle ? handle->frameMargins() : QMargins();
    return measured.isNull() ? kFrameAllowance : measured;
}

} // namespace

QRect screenArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize clientViewSize(QSize client, QSize room, int scrollBarExtent) {
    // The bar of a direction that does not fit stands across the other one;
    // where that one then does not fit either, it is cut to the room as well.
    const bool across = client.width() > room.width();
    const bool down = client.height() > room.height();
    const QSize wanted(client.width() + (down ? scrollBarExtent : 0),
                       client.height() + (across ? scrollBarExtent : 0));
    return wanted.boundedTo(room);
}

ClientView::ClientView(QWidget* client) {
    setObjectName(u"clientView"_s);
    setAccessibleName(WindowText::tr("Window contents"));
    // Only scrolls: the tab order goes from control to control.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(client);
    setFixedSize(client->size());
}

void ClientView::showEvent(QShowEvent* event) {
    fitScreen();
    if (!m_screenWatch && window()->windowHandle())
        m_screenWatch = connect(window()->windowHandle(), &QWindow::screenChanged, this,
                                &ClientView::fitScreen);
    QScrollArea::showEvent(event);
}

void ClientView::fitScreen() {
    if (!widget())
        return;
    QWidget& top = *window();
    QSize room = screenArea(top).size().shrunkBy(frameOf(top));
    if (const auto* main = qobject_cast<const QMainWindow*>(&top); main && main->menuWidget())
        room.rheight() -= main->menuWidget()->sizeHint().height();
    if (const auto* line = top.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        room.rheight() -= line->sizeHint().height();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setFixedSize(clientViewSize(widget()->size(), room, bar));
    // The window takes its fixed size from its layout: settle it now rather
    // than after the window has come up at its old size.
    if (top.layout())
        top.layout()->activate();
}

} // namespace rmt
