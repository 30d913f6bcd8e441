// The main window's client area in a view that shows all of it where the
// window fits its screen, and scrolls it where it would not.
#pragma once

#include <QMetaObject>
#include <QRect>
#include <QScrollArea>
#include <QSize>

namespace rmt {

// What the screen of `window` leaves to windows (the primary screen's while
// the window has none).
QRect screenArea(const QWidget& window);

// The size of a view onto a client of `client` pixels with `room` to stand in:
// the client's own size where it fits; else cut to the room, with a scroll bar
// of `scrollBarExtent` pixels for each direction that does not fit.
QSize clientViewSize(QSize client, QSize room, int scrollBarExtent);

// Holds a client of fixed size. Each time the window is shown or moves to
// another screen, the view takes the client's size, or the room that the
// screen leaves beside the window's frame and menu bar where that is less (a
// large scale factor on a small screen), and then scrolls.
class ClientView final : public QScrollArea {
public:
    explicit ClientView(QWidget* client);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitScreen();

    QMetaObject::Connection m_screenWatch;
};

} // namespace rmt
