// The marks a device row carries beside its text: "settings unknown" after a
// write that did not verify, "same address as ..." while another listed
// module has its IP and "same MAC as ..." while its MAC answered from another
// address too, on top of the adapter it was seen via. A marked row is in
// italics, with one line of tooltip for each mark. A module whose write
// verified is listed at its new address, and the marks follow.
#pragma once

#include "app/widgets/form1_controls.h"
#include "config/codec_block.h"

namespace rmt {

// Marks row `row` of both device lists as holding settings the tool does not
// know, or clears that mark; the row's other marks stay.
void markSettingsUnknown(Form1Controls& controls, int row, bool unknown);
bool settingsUnknown(Form1Controls& controls, int row);

// Marks every row of both device lists whose IP another listed module has,
// with the MACs of the others, and every row whose MAC is listed at another
// address too, with those addresses; clears the marks of every other row.
void markSharedAddresses(Form1Controls& controls);

// A module whose write verified is listed at the local IP of its read-back
// from now on: row `row` of ListIP shows it, and the shared-address marks are
// worked out again.
void listAtReadBack(Form1Controls& controls, int row, const ConfigBlock& readBack);
// The same for every row of ListMAC that is `mac`, whose settings are known
// again.
void listAtReadBack(Form1Controls& controls, const QString& mac, const ConfigBlock& readBack);

} // namespace rmt
