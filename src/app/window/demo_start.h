// --demo's start before the window opens: the emulated modules, or a box
// that says why there are none.
#pragma once

#include "app/window/demo_modules.h"

namespace rmt {

class Notices;

// Starts `demo`. When another program holds the modules' UDP port, which
// every address the demo could take shares, nothing is started: a box names
// that program and what to do. False, with the reason, when there are no modules.
bool startDemo(DemoModules& demo, Notices& notices, QString* why);

} // namespace rmt
