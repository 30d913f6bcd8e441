// What the Tools windows share: their buttons, and their place on the main
// window's screen, centred on the main window.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace rmt {

// A button with its object name, a tooltip and the accessible name of its
// text (without the "…" of a button that asks more).
QPushButton* toolButton(const QString& text, const char* name, const QString& tip);

// On the main window's (its parent's) screen, centred on the main window,
// and no larger than the screen's room.
void placeOnMainWindow(QWidget& window);

} // namespace rmt
