// The main window's layout as data: every control with its name, kind, place,
// caption and font, and the notice and Help windows.
#pragma once

#include "app/client_view.h"
#include "app/notices.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <memory>

namespace rmt {

// Client area of the main window, in pixels (15 twips to a pixel).
QSize form1ClientSize();

// Creates every control of the main window inside `client`, each with its
// control name as objectName.
void buildForm1Controls(QWidget& client);

// The menu bar of `window`, whose controls are built: menu "File" with
// "Search Device" (F5) and Quit (Ctrl+Q), menu "View" with the log windows'
// items (Ctrl+T, Ctrl+K), menu "Help" with the item "shuoming" and About,
// whose box goes through `notices`.
void buildForm1Menu(QMainWindow& window, Notices& notices);

// Notice window "scanstatus" ("Scanning equipment IP"), shown without blocking.
std::unique_ptr<QWidget> makeScanStatusWindow(QWidget* parent);
// Notice window "main" ("读取控制状态"), shown without blocking.
std::unique_ptr<QWidget> makeMainNoticeWindow(QWidget* parent);
// Help window "reader", shown modally.
std::unique_ptr<QDialog> makeReaderHelpWindow(QWidget* parent);

} // namespace rmt
