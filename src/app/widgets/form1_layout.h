// The main window's layout as data: every control with its name, kind, place,
// caption and font, and the notice and Help windows.
#pragma once

#include "app/widgets/client_view.h"
#include "app/widgets/form1_controls.h"
#include "app/widgets/notices.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <memory>

namespace rmt {

// Client area of the main window, in pixels (15 twips to a pixel).
QSize form1ClientSize();

// Creates every control of the main window inside `client`, each with its
// control name as objectName, and returns those the code reaches.
Form1Controls buildForm1Controls(QWidget& client);

// The menu bar of `window`: menu "File" with "Search Device" (F5, as a click
// on `search`) and Quit (Ctrl+Q), menu "View" with the log windows' items
// (Ctrl+T, Ctrl+K), menu "Help" with the item "shuoming" and About, whose box
// goes through `notices`.
Form1Menu buildForm1Menu(QMainWindow& window, Notices& notices, QPushButton& search);

// Notice window "scanstatus" ("Scanning equipment IP"), shown without blocking.
std::unique_ptr<QWidget> makeScanStatusWindow(QWidget* parent);
// Notice window "main" ("读取控制状态"), shown without blocking.
std::unique_ptr<QWidget> makeMainNoticeWindow(QWidget* parent);
// Help window "reader", shown modally.
std::unique_ptr<QDialog> makeReaderHelpWindow(QWidget* parent);

} // namespace rmt
