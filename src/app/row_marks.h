// The marks a device row carries beside its text: "settings unknown" after a
// write that did not verify, on top of the adapter it was seen via.
#pragma once

#include "app/form1_controls.h"

namespace rmt {

// Marks row `row` of both device lists (italics and a line of tooltip) as
// holding settings the tool does not know, or clears that mark; the row's
// other marks stay.
void markSettingsUnknown(Form1Controls& controls, int row, bool unknown);
bool settingsUnknown(Form1Controls& controls, int row);

} // namespace rmt
