// What the Tools windows share: their buttons, their table of one row per
// module, and their place on the main window's screen, centred on the main
// window.
#pragma once

#include <QAbstractItemModel>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QWidget>

namespace rmt {

// A button with its object name, a tooltip and the accessible name of its
// text (without the "…" of a button that asks more).
QPushButton* toolButton(const QString& text, const char* name, const QString& tip);

// A table of `model` with its object name, accessible name and tooltip,
// chosen by whole rows, rows one line high, the last column stretched; Tab
// leaves it for the buttons.
QTableView* toolTable(QAbstractItemModel& model, const char* name, const QString& accessibleName,
                      const QString& tip);

// On the main window's (its parent's) screen, centred on the main window,
// and no larger than the screen's room.
void placeOnMainWindow(QWidget& window);

} // namespace rmt
