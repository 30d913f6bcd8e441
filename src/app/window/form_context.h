// What every view of the window shares: its own state, the controls, the
// notices, the engines it drives, the two notice windows and the status line.
#pragma once

#include "app/widgets/form1_controls.h"
#include "app/window/main_state.h"
#include "app/widgets/notices.h"
#include "engines/engines.h"

#include <QStatusBar>
#include <QWidget>

namespace rmt {

struct FormContext {
    MainState& state;
    Form1Controls& controls;
    Notices& notices;
    Engines& engines;
    QWidget& scanstatus; // notice "Scanning equipment IP"
    QWidget& mainNotice; // notice "读取控制状态"
    QStatusBar& statusLine; // the whole of a line too long for its label
};

} // namespace rmt
