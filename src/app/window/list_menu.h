// The context menu of the device lists ListIP and ListMAC: "Copy IP",
// "Copy MAC" and "Copy row" for the row under the pointer. Row i of the two
// lists is one device.
#pragma once

#include "app/widgets/form1_controls.h"

#include <QMenu>
#include <memory>

namespace rmt {

// Gives both lists their menu.
void installListMenus(Form1Controls& controls);

// The menu for device row `row` (no row: every item disabled); a chosen item
// puts its text on the clipboard.
std::unique_ptr<QMenu> makeListMenu(Form1Controls& controls, int row, QWidget* parent);

} // namespace rmt
