// What every view of the window shares: its own state, the controls, the
// notices, the engines it drives and the two notice windows.
#pragma once

#include "app/widgets/form1_controls.h"
#include "app/window/main_state.h"
#include "app/widgets/notices.h"
#include "engines/engines.h"

#include <QWidget>

namespace rmt {

struct FormContext {
    MainState& state;
    Form1Controls& controls;
    Notices& notices;
    Engines& engines;
    QWidget& scanstatus; // notice "Scanning equipment IP"
    QWidget& mainNotice; // notice "读取控制状态"
};

} // namespace rmt
