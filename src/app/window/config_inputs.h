// What the configuration engines read from the window: the Device Setting and
// ID CONFIG inputs as they stand, and the device chosen in the lists.
#pragma once

#include "app/widgets/form1_controls.h"
#include "config/codec_items.h"

#include <QString>
#include <optional>

namespace rmt {

ConfigInputs readConfigInputs(Form1Controls& controls);

// The row chosen in a device list (the selected one, not merely the current
// one), -1 when there is none.
int chosenRow(const QListWidget& list);
// The IP listed at the row selected in ListIP; nullopt when none is chosen.
std::optional<QString> chosenIp(Form1Controls& controls);
// The MacText in ListMAC beside the row selected in ListIP; nullopt when none.
std::optional<QString> chosenMacText(Form1Controls& controls);

} // namespace rmt
