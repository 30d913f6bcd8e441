// The marks a device row carries beside its text: "settings unknown" after a
// write that did not verify, and "same address as ..." while another listed
// module has its IP, on top of the adapter it was seen via. A marked row is in
// italics, with one line of tooltip for each mark.
#pragma once

#include "app/form1_controls.h"

namespace rmt {

// Marks row `row` of both device lists as holding settings the tool does not
// know, or clears that mark; the row's other marks stay.
void markSettingsUnknown(Form1Controls& controls, int row, bool unknown);
bool settingsUnknown(Form1Controls& controls, int row);

// Marks every row of both device lists whose IP another listed module has,
// with the MACs of the others, and clears the mark of every other row.
void markSharedAddresses(Form1Controls& controls);

} // namespace rmt
